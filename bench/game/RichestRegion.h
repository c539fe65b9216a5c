#pragma once

#include "content/scenes/RegionData.h"
#include "platform/IPreferenceStore.h"

namespace shoal::bench {

// The region with the most to draw and to step.
inline constexpr const char* RichestRegion = "Lake3";

// The save of a player who has opened every region and filled `region`: every fish group, every
// lane full, the last camera, money to spare.
// The same seed fills the browser's store for the page.
void SeedRichestRegion(platform::IPreferenceStore& prefs, const content::RegionData& region);

// `region` by name as the game loads it.
content::RegionData LoadRegion(const char* name);

// The richest region's tuning as the game loads it.
content::RegionData LoadRichestRegion();

}  // namespace shoal::bench
