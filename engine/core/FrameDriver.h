#pragma once

#include <chrono>
#include <cstdint>

namespace shoal::engine {

class Runtime;

// Steps a runtime by the same frame duration every time: fully deterministic (tests, headless).
class FixedFrameDriver {
  public:
    FixedFrameDriver(Runtime& runtime, float frameSeconds)
        : runtime_(runtime), frame_(frameSeconds) {}
    void Run(std::uint64_t frames);
    // Runs until `seconds` of game time have passed or a quit was requested.
    void RunGameSeconds(double seconds);

  private:
    Runtime& runtime_;
    float frame_;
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
