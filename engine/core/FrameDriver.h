#pragma once

#include <chrono>

namespace shoal::engine {

class Runtime;

// Steps a runtime by the same frame duration every time: fully deterministic (headless play,
// the simulator). Paced to real time, each frame also waits for its moment on the wall clock, so
// work that runs in real time (web requests, the SDK's real-time waits) keeps up with the game;
// the game itself still sees only the fixed frame time.
class FixedFrameDriver {
  public:
    FixedFrameDriver(Runtime& runtime, float frameSeconds, bool paceToRealTime = false)
        : runtime_(runtime), frame_(frameSeconds), paced_(paceToRealTime) {}
    // Runs one frame; returns false once a quit was requested.
    bool RunFrame();

  private:
    Runtime& runtime_;
    float frame_;
    bool paced_;
    std::chrono::steady_clock::time_point due_ = std::chrono::steady_clock::now();
};

// Steps a runtime by the real time that passed since the previous frame, sleeping to hold a
// target rate.
class WallClockDriver {
  public:
    WallClockDriver(Runtime& runtime, double framesPerSecond)
        : runtime_(runtime), period_(1.0 / framesPerSecond) {}
    // Runs one frame; returns false once a quit was requested.
    bool RunFrame();

  private:
    Runtime& runtime_;
    std::chrono::duration<double> period_;
    std::chrono::steady_clock::time_point last_ = std::chrono::steady_clock::now();
};

}  // namespace shoal::engine
