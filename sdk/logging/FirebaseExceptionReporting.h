#pragma once

#include <chrono>
#include <memory>
#include <string>
#include <utility>
#include <vector>

namespace shoal::sdk {

// One report as the receiving function reads it: text keys and values, in a fixed order.
class IExceptionReport {
  public:
    virtual ~IExceptionReport() = default;
    virtual std::vector<std::pair<std::string, std::string>> RenderToDictionary() const = 0;
};

class IExceptionHandler {
  public:
    virtual ~IExceptionHandler() = default;
    virtual void HandleError(const std::string& condition, const std::string& stackTrace,
                             std::chrono::system_clock::time_point time) = 0;
};

class IExceptionProcessor {
  public:
    virtual ~IExceptionProcessor() = default;
    virtual void ProcessReport(const IExceptionReport& report) = 0;
};

template <class Report>
class IReportBuilder {
  public:
    virtual ~IReportBuilder() = default;
    virtual Report BuildReport(const std::string& condition, const std::string& stackTrace,
                               std::chrono::system_clock::time_point date) = 0;
};

class FirebaseExceptionReport final : public IExceptionReport {
  public:
    std::string AppId, Platform, AppVersion, CorvaneVersion, Message, StackTrace, TimeStamp,
        ClientId;

    std::vector<std::pair<std::string, std::string>> RenderToDictionary() const override;
};

class FirebaseReportBuilder final : public IReportBuilder<FirebaseExceptionReport> {
  public:
    FirebaseExceptionReport BuildReport(const std::string& condition, const std::string& stackTrace,
                                        std::chrono::system_clock::time_point date) override;
};

// Calls "exceptionReceiver" and does not wait for its outcome.
class FirebaseExceptionProcessor final : public IExceptionProcessor {
  public:
    static constexpr const char* FunctionName = "exceptionReceiver";
    void ProcessReport(const IExceptionReport& report) override;
};

class FirebaseExceptionHandler final : public IExceptionHandler {
  public:
    void HandleError(const std::string& condition, const std::string& stackTrace,
                     std::chrono::system_clock::time_point time) override;

  private:
    FirebaseReportBuilder _reportBuilder;
    FirebaseExceptionProcessor _exceptionProcessor;
};

}  // namespace shoal::sdk
