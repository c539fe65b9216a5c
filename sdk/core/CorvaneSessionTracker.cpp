/*
 * Stamps the device time when the app is paused or loses focus, and clears the stamp when focus
 * returns.
 */
#include "sdk/core/CorvaneSessionTracker.h"

#include <chrono>

#include "platform/Platform.h"

namespace shoal::sdk {
namespace {

std::int64_t NowInWholeSeconds() {
    return std::chrono::duration_cast<std::chrono::seconds>(
               platform::Platform::DeviceClock().Now().time_since_epoch())
        .count();
}

}  // namespace

void CorvaneSessionTracker::OnApplicationPause(bool paused) {
    // Resuming leaves the stamp alone; gaining focus resets it to 0.
    if (paused) {
        pausedOnTime = NowInWholeSeconds();
    }
}

void CorvaneSessionTracker::OnApplicationFocus(bool focused) {
    pausedOnTime = focused ? 0 : NowInWholeSeconds();
}

}  // namespace shoal::sdk
