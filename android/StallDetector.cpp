/*
 * Turns a frame counter and the caller's clock readings into at most one report per standstill;
 * each reading either restarts the timing or measures it.
 */
#include "android/StallDetector.h"

namespace shoal::android {

StallDetector::StallDetector(std::chrono::milliseconds timeout) : timeout_(timeout) {}

bool StallDetector::Observe(std::uint64_t completedFrames, TimePoint now, bool paused) {
    lastReading_ = now;
    if (!started_ || paused || completedFrames != lastFrames_) {
        started_ = true;
        reported_ = false;
        lastFrames_ = completedFrames;
        lastChange_ = now;
        return false;
    }
    // The comparison is strict: with a 5000 ms timeout, 5000 ms gives false and 5001 ms reports.
    if (reported_ || now - lastChange_ <= timeout_) {
        return false;
    }
    reported_ = true;
    return true;
}

std::chrono::milliseconds StallDetector::StillFor() const {
    return std::chrono::duration_cast<std::chrono::milliseconds>(lastReading_ - lastChange_);
}

}  // namespace shoal::android
