/*
 * Brings Firebase up in two hops: OnStarted asks for a dependency check and returns, then the
 * answer is posted to the main thread, where the set-up itself runs. A successful set-up ends in
 * LogInitTime, which publishes InitTime and sends the load event. A failed dependency check ends
 * in an error line instead and leaves InitTime as it was.
 */
#include "sdk/core/FirebaseInit.h"

#include <stdexcept>

#include <fmt/format.h>

#include "platform/Vendors.h"
#include "sdk/analytics/AnalyticsEvents.h"
#include "sdk/analytics/FirebaseEventBuilder.h"
#include "sdk/backend/Vellora.h"
#include "sdk/core/Corvane.h"
#include "sdk/core/CorvaneMainThreadDispatcher.h"
#include "sdk/core/TimeUtils.h"
#include "sdk/logging/FirebaseLoggerOutputs.h"

namespace shoal::sdk {

void FirebaseInit::OnStarted() {
    // Read before the check is requested, so the span in the load event includes the wait for
    // Firebase's answer and for the main thread.
    const float startTime = TimeUtils::GetSecondsSinceProcessStarted();
    Corvane::Threading();
    // The lambdas below capture this pointer and not the component, so the answer reads no member
    // of FirebaseInit. Without SetLoggerService the SDK's own logger is used.
    ILoggerService* logger = _loggerService != nullptr ? _loggerService : &Corvane::Logger();
    // Firebase answers on its own thread. What the answer sets up (the ready flag, the logger's
    // outputs, the events) belongs to the main thread, where the logger and analytics are used
    // without locks, so the answer is carried there.
    platform::Vendors::FirebaseApp().CheckAndFixDependencies(
        [logger, startTime](platform::FirebaseDependencyStatus status) {
            CorvaneMainThreadDispatcher::Post([logger, startTime, status] {
                try {
                    if (status != platform::FirebaseDependencyStatus::Available) {
                        const std::string message =
                            fmt::format("Could not resolve all Firebase dependencies: {}",
                                        platform::FirebaseDependencyStatusName(status));
                        logger->LogError(LoggerOrigin, message,
                                         std::make_exception_ptr(std::runtime_error(message)));
                        return;
                    }
                    // Comes before the ready flag and the outputs: if it throws, the catch below
                    // logs the error, Firebase is not marked ready and no output is added.
                    platform::Vendors::FirebaseApp().DefaultInstance();
                    if (Vellora::Static().debugDevice) {
                        platform::Vendors::FirebaseApp().SetLogLevelDebug();
                        logger->SetCustomKey("Environment", "Debug");
                    }
                    logger->SetCustomKey("Platform", "android");
                    FirebaseEventBuilder::SetFirebaseReady();
                    logger->AddOutput(std::make_shared<CrashlyticsLoggerOutput>());
                    logger->AddOutput(std::make_shared<AnalyticsLoggerOutput>());
                    LogInitTime(startTime);
                } catch (const std::exception&) {
                    logger->LogError(LoggerOrigin, "Firebase init failure",
                                     std::current_exception());
                }
            });
        });
}

// Started at 1.20 s and called at 2.05 s, this logs "Firebase initialized @ 2.05s" and sends an
// event that carries both 1.20 and 2.05.
void FirebaseInit::LogInitTime(float startTime) {
    InitTime = TimeUtils::GetSecondsSinceProcessStarted();
    Corvane::Logger().Log(Corvane::LoggerOrigin,
                          fmt::format("Firebase initialized @ {:.2f}s", InitTime));
    Corvane::Analytics().TrackEvent(
        std::make_shared<SubsystemLoadEvent>("Firebase", FirebaseVersion, startTime, InitTime));
}

}  // namespace shoal::sdk
