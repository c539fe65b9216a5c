#pragma once

#include <string>
#include <string_view>

namespace shoal::backend {

// The bytes as lowercase hex digits, two per byte.
inline std::string Hex(std::string_view bytes) {
    constexpr char kDigits[] = "0123456789abcdef";
    std::string hex;
    hex.reserve(bytes.size() * 2);
    for (const unsigned char byte : bytes) {
        hex += kDigits[byte >> 4];
        hex += kDigits[byte & 0xF];
    }
    return hex;
}

}  // namespace shoal::backend
