#pragma once

#include <vector>

#include "content/scenes/LakeBuilder.h"
#include "content/scenes/RegionData.h"
#include "engine/core/Runtime.h"

namespace shoal::game {
class Boat;
class BoatEllipseMoverCreator;
}  // namespace shoal::game

namespace shoal::content {

// The boat templates, one per level, and the lanes they circle on.
struct Fleet {
    // Index = boat level = lane.
    std::vector<game::Boat*> boatTemplates;
    game::BoatEllipseMoverCreator* lanes = nullptr;
};

Fleet BuildFleet(engine::Runtime& runtime, const RegionData& region, const Lake& lake);

}  // namespace shoal::content
