#include "engine/core/FrameDriver.h"

#include <thread>

#include "engine/core/Runtime.h"

namespace shoal::engine {

void FixedFrameDriver::Run(std::uint64_t frames) {
    for (std::uint64_t i = 0; i < frames && !runtime_.isQuitRequested(); ++i) {
        runtime_.Step(frame_);
    }
}

void FixedFrameDriver::RunGameSeconds(double seconds) {
    double end = runtime_.time().time + seconds;
    while (runtime_.time().time < end && !runtime_.isQuitRequested()) {
        runtime_.Step(frame_);
    }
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
