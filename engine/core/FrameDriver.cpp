#include "engine/core/FrameDriver.h"

#include <thread>

#include "engine/core/Runtime.h"

namespace shoal::engine {

bool FixedFrameDriver::RunFrame() {
    runtime_.Step(frame_);
    if (paced_) {
        // Due times add up from the start, so a late frame does not push back all later ones.
        due_ += std::chrono::duration_cast<std::chrono::steady_clock::duration>(
            std::chrono::duration<double>(frame_));
        std::this_thread::sleep_until(due_);
    }
    return !runtime_.isQuitRequested();
}

bool WallClockDriver::RunFrame() {
    using Clock = std::chrono::steady_clock;
    auto due = last_ + std::chrono::duration_cast<Clock::duration>(period_);
    if (Clock::now() < due) {
        std::this_thread::sleep_until(due);
    }
    auto now = Clock::now();
    std::chrono::duration<double> elapsed = now - last_;
    last_ = now;
    runtime_.Step(static_cast<float>(elapsed.count()));
    return !runtime_.isQuitRequested();
}

}  // namespace shoal::engine
