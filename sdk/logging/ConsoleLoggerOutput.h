#pragma once

#include <functional>

#include "sdk/logging/ILoggerService.h"

namespace shoal::sdk {

// Writes SDK lines to the engine console. Information and warnings are only shown while
// `isVerbose` says so (during start-up and on debug devices), errors always.
class ConsoleLoggerOutput final : public ILoggerOutput {
  public:
    explicit ConsoleLoggerOutput(std::function<bool()> isVerbose);

    void Log(const std::string& message) override;
    void LogWarning(const std::string& message) override;
    void LogError(const std::string& message, std::exception_ptr ex) override;
    void SetCustomKey(const std::string& key, const std::string& value) override;

  private:
    std::function<bool()> _isVerbose;
};

}  // namespace shoal::sdk
