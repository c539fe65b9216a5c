#pragma once

#include <charconv>
#include <string>

namespace shoal::game {

// The shortest text that reads back as the same float, with "." as decimal point and no group
// separators, as report and record lines print numbers.
inline std::string InvariantText(float value) {
    char text[32];
    auto result = std::to_chars(text, text + sizeof text, value);
    return std::string(text, result.ptr);
}

}  // namespace shoal::game
