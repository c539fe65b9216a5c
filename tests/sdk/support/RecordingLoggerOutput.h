/*
 * Collects log output in memory so that tests can check it afterwards. The three log methods
 * append to one list, which keeps the order across levels; custom keys go to a list of their own,
 * where a key set twice appears twice.
 */
#pragma once

#include <string>
#include <vector>

#include "sdk/logging/ILoggerService.h"

namespace shoal::sdk::testing {

struct LoggedLine {
    std::string level;
    std::string message;
    bool operator==(const LoggedLine&) const = default;
};

// Keeps every line it is handed, with its level, for assertions.
class RecordingLoggerOutput final : public ILoggerOutput {
  public:
    std::vector<LoggedLine> lines;
    std::vector<std::pair<std::string, std::string>> customKeys;

    void Log(const std::string& message) override { lines.push_back({"info", message}); }
    void LogWarning(const std::string& message) override { lines.push_back({"warning", message}); }
    // The exception is dropped: only the message can be asserted on.
    void LogError(const std::string& message, std::exception_ptr) override {
        lines.push_back({"error", message});
    }
    void SetCustomKey(const std::string& key, const std::string& value) override {
        customKeys.emplace_back(key, value);
    }

    // Both level and message must match in full; part of a message is not enough.
    bool Contains(const std::string& level, const std::string& message) const {
        for (const auto& line : lines) {
            if (line.level == level && line.message == message) {
                return true;
            }
        }
        return false;
    }
};

}  // namespace shoal::sdk::testing
