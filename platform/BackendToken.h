#pragma once

#include <cstdlib>
#include <fstream>
#include <stdexcept>
#include <string>
#include <string_view>

namespace shoal::platform {

// Accepted by the development backend when nothing else is configured. It guards nothing real:
// builds that talk to a real backend set SHOAL_BACKEND_TOKEN, or SHOAL_BACKEND_TOKEN_FILE naming a
// file kept outside the repository.
inline constexpr std::string_view kDevelopmentBackendToken = "shoal-development-token";
inline constexpr const char* kBackendTokenVariable = "SHOAL_BACKEND_TOKEN";
inline constexpr const char* kBackendTokenFileVariable = "SHOAL_BACKEND_TOKEN_FILE";

// The bearer token shared by the game's backend client and the development backend. The result is
// a secret: never log it and never write it anywhere. A token file that is named but holds no
// token throws std::runtime_error: falling back to the public token would open a backend meant
// to be guarded.
inline std::string ResolveBackendToken() {
    auto trimmed = [](std::string text) {
        const auto end = text.find_last_not_of(" \t\r\n");
        text.erase(end == std::string::npos ? 0 : end + 1);
        return text;
    };
    if (const char* token = std::getenv(kBackendTokenVariable);
        token != nullptr && *token != '\0') {
        return trimmed(token);
    }
    if (const char* file = std::getenv(kBackendTokenFileVariable);
        file != nullptr && *file != '\0') {
        std::ifstream in(file);
        std::string line;
        if (in && std::getline(in, line) && !trimmed(line).empty()) {
            return trimmed(line);
        }
        throw std::runtime_error(std::string(kBackendTokenFileVariable) + " names " + file +
                                 ", which is missing, unreadable or empty; not starting with "
                                 "the public development token");
    }
    return std::string(kDevelopmentBackendToken);
}

}  // namespace shoal::platform
