#pragma once

#include "content/scenes/FleetBuilder.h"
#include "content/scenes/LakeBuilder.h"
#include "content/scenes/RegionData.h"
#include "content/scenes/RegionUiBuilder.h"
#include "engine/core/Runtime.h"

namespace shoal::game {
class Level;
}  // namespace shoal::game

namespace shoal::content {

// The region's motion and teaching: shop buttons pulse when tapped, panels slide in when they
// appear, and the first region carries the tutorial (shown once per installation).
void BuildPresentation(engine::Runtime& runtime, const RegionData& region, const Lake& lake,
                       const Fleet& fleet, const RegionUi& ui, game::Level& level);

}  // namespace shoal::content
