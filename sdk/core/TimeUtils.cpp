/*
 * Asks the app's Java class for the process age in milliseconds and converts it to seconds,
 * turning a failure into a logged error and 0.
 */
#include "sdk/core/TimeUtils.h"

#include <cstdint>
#include <string>
#include <variant>

#include "platform/Platform.h"
#include "sdk/core/Corvane.h"

namespace shoal::sdk {

float TimeUtils::GetSecondsSinceProcessStarted() {
    try {
        // The class handle is released when this scope ends, also on failure.
        const auto utils = platform::Platform::Java().FindClass("com.ostrel.corvane.Utils");
        // An answer that does not hold a 64-bit integer makes std::get throw, which the catch
        // below handles like a failed call.
        const auto milliseconds =
            std::get<std::int64_t>(utils->CallStatic("getMillisecondsSinceProcessStarted", {}));
        // Divided as double so the fraction survives: 2345 ms becomes 2.345, where integer
        // division would give 2.
        return static_cast<float>(static_cast<double>(milliseconds) / 1000.0);
    } catch (const std::exception& error) {
        Corvane::Logger().LogError(LoggerOrigin,
                                   std::string("GetProcessStartTime ") + error.what());
        return 0.0f;
    }
}

}  // namespace shoal::sdk
