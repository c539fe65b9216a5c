/*
 * Starts the Java watchdog through the platform's Java bridge and records the outcome with the
 * logger: a custom key and two lines on success, plus an error if an earlier stall is reported. A
 * standard exception on the way is logged and not rethrown, so start-up goes on without the
 * watchdog.
 */
#include "sdk/core/AnrWatchdog.h"

#include <stdexcept>
#include <string>
#include <variant>

#include <fmt/format.h>

#include "platform/Platform.h"
#include "sdk/core/Corvane.h"
#include "sdk/core/TimeUtils.h"

namespace shoal::sdk {

void AnrWatchdog::Initialize(std::int32_t timeout) {
    ILoggerService& logger = Corvane::Logger();
    try {
        const auto watchdog = platform::Platform::Java().FindClass("corvane.AnrWatchdog");
        // std::get throws std::bad_variant_access if the Java call returns anything but a bool,
        // which ends in the handler below.
        const bool stallDetected = std::get<bool>(watchdog->CallStatic("initialize", {timeout}));
        const float now = TimeUtils::GetSecondsSinceProcessStarted();
        logger.SetCustomKey("ANR Watchdog", fmt::format("{:.2f}", now));
        logger.Log(LoggerOrigin, fmt::format("ANR Watchdog timeout [{}]", timeout));
        logger.Log(Corvane::LoggerOrigin, fmt::format("ANR Watchdog initialized @ {:.2f}s", now));
        if (stallDetected) {
            // make_exception_ptr gives the logger an exception object without throwing, so control
            // stays on the normal path.
            logger.LogError(LoggerOrigin, "ANR Detected",
                            std::make_exception_ptr(std::runtime_error("ANR")));
        }
    } catch (const std::exception&) {
        logger.LogError(LoggerOrigin, "ANR Watchdog initialization failure",
                        std::current_exception());
    }
}

}  // namespace shoal::sdk
