#pragma once

#include <cstdint>

#include "content/scenes/RegionData.h"
#include "engine/core/Runtime.h"

namespace shoal::content {

// Builds one region scene from its tuning: the lake and its fish, the fleet and its lanes, the
// cameras, the screen, the player's rod, the balance tester and the region root that wires them.
// The last region sells no region after it.
// `levelNumber` is what the region reports to analytics when it starts: its build index.
void BuildRegionScene(engine::Runtime& runtime, const RegionData& region, bool sellsNextRegion,
                      std::int32_t levelNumber);

}  // namespace shoal::content
