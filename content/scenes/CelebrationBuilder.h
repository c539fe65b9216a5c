#pragma once

#include "content/scenes/FleetBuilder.h"
#include "content/scenes/RegionData.h"
#include "content/scenes/RegionUiBuilder.h"
#include "engine/core/Runtime.h"

namespace shoal::content {

// The region's celebrations: a burst of confetti over the lake and a banner over the screen's
// upper half, for the lake's opening and for each boat level's first appearance.
void BuildCelebration(engine::Runtime& runtime, const RegionData& region, const Fleet& fleet,
                      const RegionUi& ui);

}  // namespace shoal::content
