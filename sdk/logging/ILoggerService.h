#pragma once

#include <exception>
#include <memory>
#include <string>

namespace shoal::sdk {

// One destination of SDK log lines. Receives the line already formatted with its origin.
class ILoggerOutput {
  public:
    virtual ~ILoggerOutput() = default;

    virtual void Log(const std::string& message) = 0;
    virtual void LogWarning(const std::string& message) = 0;
    virtual void LogError(const std::string& message, std::exception_ptr ex) = 0;
    virtual void SetCustomKey(const std::string& key, const std::string& value) = 0;
};

class ILoggerService {
  public:
    virtual ~ILoggerService() = default;

    virtual void Log(const std::string& origin, const std::string& message) = 0;
    virtual void LogWarning(const std::string& origin, const std::string& message) = 0;
    virtual void LogError(const std::string& origin, const std::string& message,
                          std::exception_ptr ex = nullptr) = 0;
    virtual void SetCustomKey(const std::string& key, const std::string& value) = 0;
    virtual void AddOutput(std::shared_ptr<ILoggerOutput> output) = 0;
};

}  // namespace shoal::sdk
