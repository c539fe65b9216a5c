#pragma once

#include <memory>
#include <vector>

#include "engine/core/Runtime.h"
#include "engine/storage/InMemoryPreferenceStore.h"
#include "frontend/Viewport.h"

namespace shoal::bench {

// The phone's screen in pixels, which the frame benchmarks draw.
inline constexpr int PhoneWidth = 1080;
inline constexpr int PhoneHeight = 1920;

// The richest region's save played with no display on the phone's screen: the save and the
// platform installed, the game booted and stepped `warmUpFrames` frames of `frameSeconds` so that
// the fish and the boats have spread out as in play. The platform is cleared when it goes.
class RichestRegionOnPhone {
  public:
    RichestRegionOnPhone(float frameSeconds, int warmUpFrames);
    RichestRegionOnPhone(const RichestRegionOnPhone&) = delete;
    RichestRegionOnPhone& operator=(const RichestRegionOnPhone&) = delete;
    ~RichestRegionOnPhone();

    engine::Runtime& runtime() { return *runtime_; }
    const frontend::Viewport& viewport() const { return viewport_; }

  private:
    engine::InMemoryPreferenceStore prefs_;
    frontend::Viewport viewport_;
    std::unique_ptr<engine::Runtime> runtime_;
};

// The calling thread's CPU time, in milliseconds from an arbitrary start.
double ThreadCpuMilliseconds();

// The middle of `values` (the upper one of an even count); `values` must not be empty.
double Median(std::vector<double> values);

}  // namespace shoal::bench
