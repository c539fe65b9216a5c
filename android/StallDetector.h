#pragma once

#include <chrono>
#include <cstdint>

#include "platform/IScheduler.h"

namespace shoal::android {

// Decides from successive readings of the completed-frame counter whether the main loop has
// stalled: the counter has not moved for longer than the timeout. Each stall is reported once;
// the next one counts only after the counter has moved again.
class StallDetector {
  public:
    // A reading of the scheduler's clock.
    using TimePoint = platform::SchedulerTime;

    explicit StallDetector(std::chrono::milliseconds timeout);

    // True on the reading that first finds the current stall longer than the timeout. A paused
    // application (minimised) completes no frames on purpose: that is not a stall, and the
    // timeout counts again from the first reading after it.
    bool Observe(std::uint64_t completedFrames, TimePoint now, bool paused = false);
    // How long the counter has stood still as of the last reading.
    std::chrono::milliseconds StillFor() const;

  private:
    std::chrono::milliseconds timeout_;
    bool started_ = false;
    bool reported_ = false;
    std::uint64_t lastFrames_ = 0;
    TimePoint lastChange_{};
    TimePoint lastReading_{};
};

}  // namespace shoal::android
