#pragma once

#include <string>

namespace shoal::game {

// The fish kinds. The names are shown to the player and are part of preference keys, so they
// must never change.
enum class FishType : int {
    Brown = 0,
    Clown = 1,
    Dory = 2,
    Tune = 3,
    Morish = 4,
    Sword = 5,
    Barracuda = 6,
    Count = 7,
};

// The name of the kind ("Clown"); a value outside the list gives its number in decimal digits.
std::string FishTypeName(FishType type);

}  // namespace shoal::game
