#include "sdk/logging/LoggerService.h"

#include <utility>

namespace shoal::sdk {

LoggerService::LoggerService(std::vector<std::shared_ptr<ILoggerOutput>> outputs)
    : _outputs(std::move(outputs)) {}

std::string LoggerService::FormatMessage(const std::string& origin, const std::string& message) {
    return "[" + origin + "] " + message;
}

void LoggerService::Log(const std::string& origin, const std::string& message) {
    const std::string line = FormatMessage(origin, message);
    ForEachOutput([&](ILoggerOutput& output) { output.Log(line); });
}

void LoggerService::LogWarning(const std::string& origin, const std::string& message) {
    const std::string line = FormatMessage(origin, message);
    ForEachOutput([&](ILoggerOutput& output) { output.LogWarning(line); });
}

void LoggerService::LogError(const std::string& origin, const std::string& message,
                             std::exception_ptr ex) {
    const std::string line = FormatMessage(origin, message);
    ForEachOutput([&](ILoggerOutput& output) { output.LogError(line, ex); });
}

void LoggerService::SetCustomKey(const std::string& key, const std::string& value) {
    _customKeys[key] = value;
    ForEachOutput([&](ILoggerOutput& output) { output.SetCustomKey(key, value); });
}

void LoggerService::AddOutput(std::shared_ptr<ILoggerOutput> output) {
    _outputs.push_back(output);
    for (const auto& [key, value] : _customKeys) {
        output->SetCustomKey(key, value);
    }
}

void LoggerService::ForEachOutput(const std::function<void(ILoggerOutput&)>& call) {
    for (const auto& output : _outputs) {
        try {
            call(*output);
        } catch (...) {
            // Dropped on purpose: there is nowhere safer to report a broken log output.
        }
    }
}

}  // namespace shoal::sdk
