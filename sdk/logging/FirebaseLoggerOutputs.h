#pragma once

#include "sdk/logging/ILoggerService.h"

namespace shoal::sdk {

// Errors and custom keys to the crash reporter.
class CrashlyticsLoggerOutput final : public ILoggerOutput {
  public:
    void Log(const std::string&) override {}
    void LogWarning(const std::string&) override {}
    void LogError(const std::string& message, std::exception_ptr ex) override;
    void SetCustomKey(const std::string& key, const std::string& value) override;
};

// Errors, once the SDK is up, as analytics exception events.
class AnalyticsLoggerOutput final : public ILoggerOutput {
  public:
    void Log(const std::string&) override {}
    void LogWarning(const std::string&) override {}
    void LogError(const std::string& message, std::exception_ptr ex) override;
    void SetCustomKey(const std::string&, const std::string&) override {}
};

}  // namespace shoal::sdk
