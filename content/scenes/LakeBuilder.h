#pragma once

#include <map>

#include "content/scenes/RegionData.h"
#include "engine/core/Runtime.h"
#include "game/fishing/FishType.h"

namespace shoal::engine {
class SwimArea;
}  // namespace shoal::engine

namespace shoal::game {
class AgentAdder;
class FishModel;
class FishRespawner;
class FishSpawner;
class FishSwim;
class SwimAreaPositioner;
}  // namespace shoal::game

namespace shoal::content {

// The water, the swim area and its fish: one swimming template and one catch model per kind of
// fish, the population with its default and purchasable groups, the respawner and the spawner
// of catch models and splashes.
struct Lake {
    engine::GameObject* water = nullptr;
    engine::SwimArea* swimArea = nullptr;
    std::map<game::FishType, game::FishSwim*> fishTemplates;
    std::map<game::FishType, game::FishModel*> catchModels;
    game::AgentAdder* agentAdder = nullptr;
    game::FishRespawner* respawner = nullptr;
    game::FishSpawner* spawner = nullptr;
    game::SwimAreaPositioner* positioner = nullptr;

    game::FishSwim* FishOf(game::FishType type) const;
};

// The positioner still needs the lane creator, which the fleet brings.
Lake BuildLake(engine::Runtime& runtime, const RegionData& region);

}  // namespace shoal::content
