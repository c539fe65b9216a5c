/*
 * Builds a region's water, swim area and fish population and returns pointers to them in a Lake.
 * BuildLake works in order of need: a kind's catch model comes before the swimming template that
 * points at it, and all the templates come before Groups, which looks them up to fill the agent
 * adder. The adder, the respawner and the positioner are then given the same swim area.
 */
#include "content/scenes/LakeBuilder.h"

#include "content/scenes/SceneKit.h"
#include "engine/flocking/FlockAgent.h"
#include "engine/flocking/FlockPopulation.h"
#include "engine/flocking/SwimArea.h"
#include "engine/fx/ParticleEffect.h"
#include "engine/physics/LayerMask.h"
#include "engine/physics/SphereCollider.h"
#include "engine/physics/WaterPlane.h"
#include "game/fishing/AgentAdder.h"
#include "game/fishing/FishModel.h"
#include "game/fishing/FishRespawner.h"
#include "game/fishing/FishSpawner.h"
#include "game/fishing/FishSwim.h"
#include "game/fishing/SwimAreaPositioner.h"

namespace shoal::content {
namespace {

engine::SwimArea& BuildSwimArea(engine::Runtime& runtime, const LakeData& lake) {
    engine::GameObject& object = runtime.CreateObject("SwimArea");
    // The positioner sizes the area along x and z at start; only its height is the scene's.
    object.transform().SetPosition({0.0f, lake.swimHeight, 0.0f});
    auto& area = object.AddComponent<engine::SwimArea>();
    area.cellSize = lake.swimCellSize;
    area.cellCountY = lake.swimCellsY;
    area.settings.minSpeed = lake.minSpeed;
    area.settings.maxSpeed = lake.maxSpeed;
    return area;
}

// Carries only the kind: unlike the swimming fish, it gets no layer, agent or collider here.
game::FishModel& BuildCatchModel(engine::Runtime& runtime, game::FishType type) {
    engine::GameObject& object = runtime.CreateTemplate("Catch " + game::FishTypeName(type));
    auto& model = object.AddComponent<game::FishModel>();
    model._fishType = type;
    return model;
}

// The catch model is kept by pointer and must be of the same kind, which BuildLake ensures by
// making both from one entry.
game::FishSwim& BuildSwimmingFish(engine::Runtime& runtime, const FishKindData& kind,
                                  game::FishModel& catchModel) {
    engine::GameObject& object = runtime.CreateTemplate("Fish " + game::FishTypeName(kind.type));
    object.SetLayer(engine::LayerMask::Fish);
    auto& agent = object.AddComponent<engine::FlockAgent>();
    object.AddComponent<engine::SphereCollider>().radius = kind.colliderRadius;
    auto& fish = object.AddComponent<game::FishSwim>();
    fish._price = kind.price;
    fish._catchModel = &catchModel;
    fish._agent = &agent;
    fish._fishType = kind.type;
    return fish;
}

// Each group's fish must be among the region's fish, since the result of FishOf is used at once
// without a null check. The order of the groups is kept.
std::vector<game::AgentGroup> Groups(const std::vector<FishGroupData>& groups, const Lake& lake) {
    std::vector<game::AgentGroup> agents;
    for (const FishGroupData& group : groups) {
        agents.push_back({lake.FishOf(group.fish)->Agent(), group.count});
    }
    return agents;
}

}  // namespace

// Gives null for a kind without a template. It uses find because operator[] would add an empty
// entry and cannot be called on a const map.
game::FishSwim* Lake::FishOf(game::FishType type) const {
    auto it = fishTemplates.find(type);
    return it == fishTemplates.end() ? nullptr : it->second;
}

Lake BuildLake(engine::Runtime& runtime, const RegionData& region) {
    Lake lake;
    lake.water = &runtime.CreateObject("Water");
    lake.water->SetLayer(engine::LayerMask::Water);
    lake.water->transform().SetPosition({0.0f, region.lake.waterHeight, 0.0f});
    lake.water->AddComponent<engine::WaterPlane>();

    lake.swimArea = &BuildSwimArea(runtime, region.lake);
    // Each kind should be listed once: for a repeated kind the maps keep only the later pair of
    // templates.
    for (const FishKindData& kind : region.fish) {
        game::FishModel& model = BuildCatchModel(runtime, kind.type);
        lake.catchModels[kind.type] = &model;
        lake.fishTemplates[kind.type] = &BuildSwimmingFish(runtime, kind, model);
    }

    engine::GameObject& population = runtime.CreateObject("Population");
    lake.agentAdder = &population.AddComponent<game::AgentAdder>();
    lake.agentAdder->_swimArea = lake.swimArea;
    // Has to follow the loop above, because Groups finds each agent through fishTemplates.
    lake.agentAdder->_default = Groups(region.defaultGroups, lake);
    lake.agentAdder->_agents = Groups(region.purchasableGroups, lake);

    // Sits on the same object as the adder, and is still given it by pointer.
    lake.respawner = &population.AddComponent<game::FishRespawner>();
    lake.respawner->_agentAdder = lake.agentAdder;
    lake.respawner->_swimArea = lake.swimArea;
    lake.respawner->_percentRespawnInSecond = region.respawn.percentPerSecond;
    lake.respawner->_speedReSpawnCurve = region.respawn.curve;

    engine::GameObject& spawner = runtime.CreateObject("FishSpawner");
    engine::GameObject& splash = runtime.CreateTemplate("Splash");
    auto& splashEffect = splash.AddComponent<engine::ParticleEffect>();
    splashEffect.duration = region.effects.splash;
    lake.spawner = &spawner.AddComponent<game::FishSpawner>();
    lake.spawner->_waveParticle = &splashEffect;

    lake.positioner =
        &runtime.CreateObject("SwimAreaPositioner").AddComponent<game::SwimAreaPositioner>();
    // The positioner takes a list of areas; a region has just this one.
    lake.positioner->_swimAreas = {lake.swimArea};
    lake.positioner->_offsetX = region.lake.offsetX;
    lake.positioner->_offsetZ = region.lake.offsetZ;
    return lake;
}

}  // namespace shoal::content
