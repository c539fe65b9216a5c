#pragma once

#include <CLI/CLI.hpp>

#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <optional>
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

// A whole number of frames from 1 to MaxFrames: "-1" or a 20-digit number would play for ever.
inline constexpr std::uint64_t MaxFrames = 1'000'000'000;  // over half a year at 60 a second
inline CLI::Validator FrameCount() {
    return CLI::Validator(
        [](std::string& text) -> std::string {
            if (text.empty() || text.find_first_not_of("0123456789") != std::string::npos) {
                return "\"" + text + "\" is not a whole number of frames";
            }
            if (text.find_first_not_of('0') == std::string::npos) {
                return "must be more than 0";
            }
            const std::string digits = text.substr(text.find_first_not_of('0'));
            if (digits.size() > 10 || std::stoull(digits) > MaxFrames) {
                return "at most " + std::to_string(MaxFrames) + " frames, not " + text;
            }
            return {};
        },
        "FRAMES");
}

// Whether `text` is a base URL of the backend: http or https, a host (a name, an IPv4 address or
// a bracketed IPv6 one), an optional port, an optional path without spaces.
inline bool IsBackendUrl(const std::string& text) {
    const auto scheme = text.find("://");
    if (scheme == std::string::npos ||
        (text.compare(0, scheme, "http") != 0 && text.compare(0, scheme, "https") != 0)) {
        return false;
    }
    const std::string rest = text.substr(scheme + 3);
    const std::string authority = rest.substr(0, rest.find('/'));
    const std::string path = rest.substr(authority.size());
    if (path.find_first_of(" \t\r\n") != std::string::npos) {
        return false;
    }
    std::string host = authority, port;
    const bool bracketed = !host.empty() && host.front() == '[';
    const auto colon = bracketed ? authority.find("]:") : authority.rfind(':');
    if (colon != std::string::npos) {
        host = authority.substr(0, bracketed ? colon + 1 : colon);
        port = authority.substr(colon + (bracketed ? 2 : 1));
        if (port.empty() || port.size() > 5 ||
            port.find_first_not_of("0123456789") != std::string::npos || std::stoi(port) > 65535) {
            return false;
        }
    }
    if (bracketed) {
        return host.size() > 2 && host.back() == ']' &&
               host.find_first_not_of("0123456789abcdefABCDEF:.", 1) == host.size() - 1;
    }
    return !host.empty() &&
           host.find_first_not_of(
               "abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789.-") ==
               std::string::npos;
}

inline CLI::Validator BackendUrl() {
    return CLI::Validator(
        [](std::string& text) -> std::string {
            return IsBackendUrl(text)
                       ? std::string()
                       : "\"" + text +
                             "\" is not a URL (http://host:port, e.g. http://127.0.0.1:8787)";
        },
        "URL");
}

// The exit code of a mistake on the command line, for every ./shoal command and program.
inline constexpr int UsageExitCode = 2;

// Parses the command line. On a mistake it prints what was wrong (or the help asked for) and
// gives the code to exit with; nothing when the program goes on.
inline std::optional<int> ParseCommandLine(CLI::App& app, int argc, const char* const* argv) {
    try {
        app.parse(argc, argv);
    } catch (const CLI::ParseError& error) {
        return app.exit(error) == 0 ? 0 : UsageExitCode;
    }
    return std::nullopt;
}

}  // namespace shoal::apps
