#pragma once

#include <cctype>
#include <string>

namespace shoal::testing {

// Whether `text` has the universal sortable shape the game saves times in:
// "2024-01-31 18:05:09Z".
inline bool IsUniversalSortableTime(const std::string& text) {
    const std::string shape = "dddd-dd-dd dd:dd:ddZ";
    if (text.size() != shape.size()) {
        return false;
    }
    for (std::size_t i = 0; i < shape.size(); ++i) {
        const bool fits = shape[i] == 'd' ? std::isdigit(static_cast<unsigned char>(text[i])) != 0
                                          : text[i] == shape[i];
        if (!fits) {
            return false;
        }
    }
    return true;
}

}  // namespace shoal::testing
