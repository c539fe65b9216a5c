#pragma once

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "sdk/logging/ILoggerService.h"

namespace shoal::sdk {

struct LoggerServiceConfig {
    static constexpr const char* LoggerOrigin = "LoggerService";
};

// Fans every line out to its outputs in order. A failing output never silences the ones after it:
// the logger is what reports failures, so it must not become one.
class LoggerService final : public ILoggerService {
  public:
    explicit LoggerService(std::vector<std::shared_ptr<ILoggerOutput>> outputs);

    static std::string FormatMessage(const std::string& origin, const std::string& message);

    void Log(const std::string& origin, const std::string& message) override;
    void LogWarning(const std::string& origin, const std::string& message) override;
    void LogError(const std::string& origin, const std::string& message,
                  std::exception_ptr ex = nullptr) override;
    void SetCustomKey(const std::string& key, const std::string& value) override;
    // Replays every stored custom key to the new output; its errors reach the caller.
    void AddOutput(std::shared_ptr<ILoggerOutput> output) override;

  private:
    void ForEachOutput(const std::function<void(ILoggerOutput&)>& call);

    std::vector<std::shared_ptr<ILoggerOutput>> _outputs;
    std::map<std::string, std::string> _customKeys;
};

}  // namespace shoal::sdk
