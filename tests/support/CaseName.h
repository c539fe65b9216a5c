#pragma once

#include <cctype>
#include <string>
#include <string_view>

namespace shoal::testing {

// A name for a parameterised case made of the letters and digits of `text`; every run of other
// characters becomes one underscore ("en_US.UTF-8" gives "en_US_UTF_8", "" gives "Empty").
// Names that stay the same from run to run let `ctest -R` and the test history follow a case;
// GoogleTest refuses two cases of one suite with the same name, so a clash shows at once.
inline std::string CaseName(std::string_view text) {
    std::string name;
    bool gap = false;
    for (const char c : text) {
        if (std::isalnum(static_cast<unsigned char>(c)) != 0) {
            if (gap && !name.empty()) {
                name += '_';
            }
            name += c;
            gap = false;
        } else {
            gap = true;
        }
    }
    return name.empty() ? "Empty" : name;
}

}  // namespace shoal::testing
