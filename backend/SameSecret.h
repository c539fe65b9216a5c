#pragma once

#include <string_view>

namespace shoal::backend {

// Compares without stopping at the first difference, so timing tells nothing about the secret.
inline bool SameSecret(std::string_view given, std::string_view expected) {
    if (expected.empty()) {
        return false;
    }
    unsigned char difference = given.size() == expected.size() ? 0 : 1;
    for (std::size_t i = 0; i < given.size(); ++i) {
        difference |= static_cast<unsigned char>(given[i] ^ expected[i % expected.size()]);
    }
    return difference == 0;
}

}  // namespace shoal::backend
