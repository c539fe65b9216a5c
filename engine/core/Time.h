#pragma once

#include <cstdint>

namespace shoal::engine {

// The clocks of one runtime, advanced once per frame.
struct TimeState {
    float deltaTime = 0.0f;          // game time of this frame (or of this physics step inside one)
    float unscaledDeltaTime = 0.0f;  // real time of this frame
    double time = 0.0;               // game time since start-up
    double unscaledTime = 0.0;
    double realtimeSinceStartup = 0.0;
    double fixedTime = 0.0;  // game time of the last physics step
    float timeScale = 1.0f;
    float fixedDeltaTime = 0.02f;
    float maximumDeltaTime = 1.0f / 3.0f;  // a longer frame advances game time by this much only
    std::uint64_t frameCount = 0;
    bool inPhysicsStep = false;
};

// Read access to the current runtime's clocks, for game code.
class Time {
  public:
    static float DeltaTime();
    static float UnscaledDeltaTime();
    static float FixedDeltaTime();
    static float GameTime();
    static double GameTimeAsDouble();
    static float UnscaledTime();
    static float RealtimeSinceStartup();
    // Zero where no runtime exists (tools and tests outside a game).
    static double RealtimeSinceStartupAsDouble();
    static std::uint64_t FrameCount();
    static float TimeScale();
    static void SetTimeScale(float scale);
};

}  // namespace shoal::engine
