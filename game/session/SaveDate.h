#pragma once

#include <string>

namespace shoal::game {

// One purchase of the automatic balance tester.
struct SaveDate {
    std::string Name;
    float Level = 0.0f;
    float Price = 0.0f;
    float CurrentIncome = 0.0f;
    float TimeToUp = 0.0f;

    // "Name: {0}, Level: {1}, Price: {2}, CurrentIncome: {3}, TimeToUp: {4}"
    std::string ToString() const;
};

}  // namespace shoal::game
