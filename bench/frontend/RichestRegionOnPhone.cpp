/*
 * Boots and warms up a game without a display, and gives the frame benchmarks their CPU clock and
 * median.
 */
#include "bench/frontend/RichestRegionOnPhone.h"

#include <time.h>

#include <algorithm>

#include "bench/game/RichestRegion.h"
#include "content/scenes/GameScenes.h"
#include "engine/camera/Screen.h"
#include "platform/Platform.h"

namespace shoal::bench {

RichestRegionOnPhone::RichestRegionOnPhone(float frameSeconds, int warmUpFrames)
    : viewport_(frontend::Viewport::Fit(PhoneWidth, PhoneHeight)) {
    SeedRichestRegion(prefs_, LoadRichestRegion());
    platform::Platform::Install({&prefs_, nullptr, nullptr, nullptr});
    runtime_ = std::make_unique<engine::Runtime>(engine::RuntimeSettings{.seed = 1});
    runtime_->scenes().SetBuildList(content::GameBuildList());
    auto& screen = runtime_->Facility<engine::ScreenState>();
    screen.width = viewport_.screenWidth;
    screen.height = viewport_.screenHeight;
    // The save, platform, build list and screen size are all in place by now, since the game
    // starts from them.
    runtime_->Boot();
    for (int i = 0; i < warmUpFrames; ++i) {
        runtime_->Step(frameSeconds);
    }
}

RichestRegionOnPhone::~RichestRegionOnPhone() {
    // Reverse order of the constructor: the game shuts down while its platform is still installed.
    runtime_->Shutdown();
    runtime_.reset();
    platform::Platform::Clear();
}

// Leaves out time spent waiting and the work of other threads.
double ThreadCpuMilliseconds() {
    timespec now{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &now);
    return static_cast<double>(now.tv_sec) * 1e3 + static_cast<double>(now.tv_nsec) * 1e-6;
}

// Sorts its own copy, so the caller's series keeps its order.
double Median(std::vector<double> values) {
    std::sort(values.begin(), values.end());
    return values[values.size() / 2];
}

}  // namespace shoal::bench
