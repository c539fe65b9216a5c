#pragma once

#include <cstdlib>
#include <memory>
#include <optional>
#include <string>

namespace shoal::web {

// Takes over a text the page's JavaScript handed back with allocateUTF8 (null for none) and frees
// it.
inline std::optional<std::string> TakeMallocText(char* text) {
    const std::unique_ptr<char, decltype(&std::free)> owned(text, &std::free);
    if (!owned) {
        return std::nullopt;
    }
    return std::string(owned.get());
}

}  // namespace shoal::web
