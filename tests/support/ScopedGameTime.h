#pragma once

#include "engine/core/Schedulers.h"
#include "platform/Platform.h"

namespace shoal::testing {

// A game-time scheduler installed as the platform's while it lives: the runtime's frames drive
// every later answer, and a test may move the clock itself.
class ScopedGameTime {
  public:
    ScopedGameTime() { platform::Platform::InstallScheduler(&scheduler); }
    ~ScopedGameTime() {
        if (platform::Platform::HasScheduler() && &platform::Platform::Scheduler() == &scheduler) {
            platform::Platform::InstallScheduler(nullptr);
        }
    }
    ScopedGameTime(const ScopedGameTime&) = delete;
    ScopedGameTime& operator=(const ScopedGameTime&) = delete;

    engine::GameTimeScheduler scheduler;
};

}  // namespace shoal::testing
