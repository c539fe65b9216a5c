#include "sdk/logging/FirebaseLoggerOutputs.h"

#include <memory>

#include "platform/Vendors.h"
#include "sdk/analytics/AnalyticsEvents.h"
#include "sdk/analytics/AnalyticsService.h"
#include "sdk/core/Corvane.h"
#include "sdk/core/ErrorDescription.h"

namespace shoal::sdk {

void CrashlyticsLoggerOutput::LogError(const std::string& message, std::exception_ptr ex) {
    if (ex) {
        platform::Vendors::Crashlytics().LogException(CrashlyticsExceptionOf(ex));
    } else {
        platform::Vendors::Crashlytics().Log(message);
    }
}

void CrashlyticsLoggerOutput::SetCustomKey(const std::string& key, const std::string& value) {
    platform::Vendors::Crashlytics().SetCustomKey(key, value);
}

void AnalyticsLoggerOutput::LogError(const std::string& message, std::exception_ptr ex) {
    // An error from handling an exception event is not reported again: a sink that always fails
    // would otherwise raise one more exception event for every one it fails on.
    if (!Corvane::Initialized() || AnalyticsService::IsHandlingExceptionEvent()) {
        return;
    }
    Corvane::Analytics().TrackEvent(std::make_shared<CorvaneExceptionEvent>(ex, message));
}

}  // namespace shoal::sdk
