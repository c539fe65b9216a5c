#pragma once

#include <CLI/CLI.hpp>

#include <cmath>
#include <cstdlib>
#include <string>

namespace shoal::apps {

// The name a program's usage shows: "./shoal <command>" when started by ./shoal (which says so in
// SHOAL_COMMAND), else the program's own path.
inline std::string CommandName(const char* programPath) {
    const char* command = std::getenv("SHOAL_COMMAND");
    return command != nullptr && *command != '\0' ? command : programPath;
}

// A number above zero, with a message that says which of the two it is not.
inline CLI::Validator MoreThanZero() {
    return CLI::Validator(
        [](std::string& text) -> std::string {
            double value = 0.0;
            if (!CLI::detail::lexical_cast(text, value) || std::isnan(value)) {
                return "\"" + text + "\" is not a number";
            }
            if (std::isinf(value)) {
                return "\"" + text + "\" is too large";
            }
            if (!(value > 0.0)) {
                return "must be more than 0, not " + text;
            }
            return {};
        },
        "NUMBER > 0");
}

}  // namespace shoal::apps
