#pragma once

#include <string>
#include <string_view>

namespace shoal::sdk {

// Full Unicode case mapping of UTF-8 text (ICU's root rules): "лето" becomes "ЛЕТО" and "ß"
// becomes "SS". Bytes that are not UTF-8 come out as U+FFFD.
std::string ToUpperText(std::string_view utf8);
std::string ToLowerText(std::string_view utf8);

}  // namespace shoal::sdk
