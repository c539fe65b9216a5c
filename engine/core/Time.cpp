/*
 * Gives game code static access to the clocks of the current runtime, looking that runtime up on
 * each call, so values follow whichever one is current. Apart from the time scale, which is set
 * through the runtime, everything here only reads.
 */
#include "engine/core/Time.h"

#include "engine/core/Runtime.h"

namespace shoal::engine {

float Time::DeltaTime() {
    return Runtime::Current().time().deltaTime;
}
float Time::UnscaledDeltaTime() {
    return Runtime::Current().time().unscaledDeltaTime;
}
float Time::FixedDeltaTime() {
    return Runtime::Current().time().fixedDeltaTime;
}
float Time::GameTime() {
    // The clock is kept as a double; past 65536 seconds a float moves in steps of about 0.008, so
    // long sessions need GameTimeAsDouble for fine differences.
    return static_cast<float>(Runtime::Current().time().time);
}
double Time::GameTimeAsDouble() {
    return Runtime::Current().time().time;
}
float Time::UnscaledTime() {
    return static_cast<float>(Runtime::Current().time().unscaledTime);
}
double Time::RealtimeSinceStartupAsDouble() {
    return Runtime::HasCurrent() ? Runtime::Current().time().realtimeSinceStartup : 0.0;
}

float Time::RealtimeSinceStartup() {
    return static_cast<float>(Runtime::Current().time().realtimeSinceStartup);
}
std::uint64_t Time::FrameCount() {
    return Runtime::Current().time().frameCount;
}
float Time::TimeScale() {
    return Runtime::Current().time().timeScale;
}
void Time::SetTimeScale(float scale) {
    Runtime::Current().SetTimeScale(scale);
}

}  // namespace shoal::engine
