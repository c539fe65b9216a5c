#pragma once

#include <chrono>
#include <cstdint>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>

#include "android/EventOutbox.h"
#include "android/ProcessClock.h"
#include "platform/IScheduler.h"

namespace shoal::android {

// Everything the native classes behind the Java bridge need to know about their surroundings.
struct JavaNativesConfig {
    // Where the advertising id and the stall record live (the app's persistent data folder).
    std::filesystem::path dataFolder;
    // Where events wait for the backend (on the desktop a SqliteEventOutbox in the data folder).
    // Required.
    std::shared_ptr<EventOutbox> outbox;
    // Time and later work of the event sender, the stall watchdog and the advertising-id lookup
    // (the app's choice of game or real time). Required.
    platform::IScheduler* scheduler = nullptr;
    // Milliseconds since the process started, for "getMillisecondsSinceProcessStarted".
    std::function<std::int64_t()> processMilliseconds = MillisecondsSinceProcessStarted;
    // Base URL of the publisher backend, e.g. "http://127.0.0.1:8787"; events go to its "/events".
    std::string backendUrl;
    // Sent until the game's "Init" names its own token. A secret: never log it.
    std::string bearerToken;
    // Makes the advertising-id lookup take as long as the platform's real one may.
    std::chrono::milliseconds advertisingLookupDelay{0};
    // Back-off of the event sender after a failed post: doubles from the first to the longest.
    std::chrono::milliseconds firstRetryDelay{500};
    std::chrono::milliseconds longestRetryDelay{60000};
    // Completed frames of the main loop, read by the stall watchdog's worker; the engine runtime
    // supplies it, reading an atomic counter.
    std::function<std::uint64_t()> completedFrames;
    // Whether the application is paused (minimised): it then completes no frames without being
    // stalled. Read by the same thread; unset means never paused.
    std::function<bool()> applicationPaused;
};

}  // namespace shoal::android
