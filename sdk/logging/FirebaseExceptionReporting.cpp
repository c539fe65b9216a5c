/*
 * Builds an exception report and sends it to a Firebase function. HandleError has the builder
 * combine the log line with the app's identity, and the processor then renders the report to key
 * and value pairs for the call. An exception thrown by the call ends in the SDK's logger and does
 * not reach the code that reported the line.
 */
#include "sdk/logging/FirebaseExceptionReporting.h"

#include "platform/Vendors.h"
#include "sdk/backend/Vellora.h"
#include "sdk/core/Corvane.h"
#include "sdk/core/CorvaneUtils.h"
#include "sdk/logging/LoggerService.h"

namespace shoal::sdk {

// These keys are the names the remote function receives, so renaming one changes the request
// itself.
std::vector<std::pair<std::string, std::string>> FirebaseExceptionReport::RenderToDictionary()
    const {
    return {{"app_id", AppId},
            {"platform", Platform},
            {"app_version", AppVersion},
            {"corvane_version", CorvaneVersion},
            {"message", Message},
            {"stack_trace", StackTrace},
            {"client_timestamp", TimeStamp},
            {"client_id", ClientId}};
}

// The date comes from the caller, so a stored line keeps its own time, while the app and device
// fields are read when the report is built.
FirebaseExceptionReport FirebaseReportBuilder::BuildReport(
    const std::string& condition, const std::string& stackTrace,
    std::chrono::system_clock::time_point date) {
    FirebaseExceptionReport report;
    report.AppId = Corvane::Settings().config.app.name;
    report.Platform = CorvaneUtils::PlatformName();
    report.AppVersion = Vellora::Static().appVersion;
    report.CorvaneVersion = Corvane::Version;
    report.Message = condition;
    report.StackTrace = stackTrace;
    // Whole seconds: the fraction is cut off, never rounded up into the next second.
    report.TimeStamp =
        std::to_string(std::chrono::floor<std::chrono::seconds>(date.time_since_epoch()).count());
    report.ClientId = Vellora::Static().deviceId;
    return report;
}

void FirebaseExceptionProcessor::ProcessReport(const IExceptionReport& report) {
    try {
        platform::Vendors::Functions().Call(FunctionName, report.RenderToDictionary());
    } catch (const std::exception&) {
        // Logging this failure can raise another engine error line; the tracker's _reporting flag
        // keeps such a line from starting a further report while this one is in progress.
        Corvane::Logger().LogError(LoggerServiceConfig::LoggerOrigin,
                                   "Error processing exception report", std::current_exception());
    }
}

void FirebaseExceptionHandler::HandleError(const std::string& condition,
                                           const std::string& stackTrace,
                                           std::chrono::system_clock::time_point time) {
    _exceptionProcessor.ProcessReport(_reportBuilder.BuildReport(condition, stackTrace, time));
}

}  // namespace shoal::sdk
