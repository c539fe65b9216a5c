/*
 * Builds the fish, models, effects, swim areas and cameras from which tests assemble a lake, and
 * starts a region around them. The builders return references to components that the runtime owns,
 * so these are valid only as long as that runtime. Catch models, fish and effects are made as
 * templates to be copied, while areas, spawners and cameras are live objects in the scene. A catch
 * model has to exist before the fish template that points to it, and LakeFixture takes the
 * finished scene as a function that it runs during the load.
 */
#pragma once

#include <string>

#include "GameFixture.h"
#include "engine/camera/Camera.h"
#include "engine/core/Runtime.h"
#include "engine/flocking/FlockAgent.h"
#include "engine/flocking/FlockPopulation.h"
#include "engine/flocking/SwimArea.h"
#include "engine/fx/ParticleEffect.h"
#include "engine/physics/LayerMask.h"
#include "engine/physics/SphereCollider.h"
#include "game/fishing/FishModel.h"
#include "game/fishing/FishSpawner.h"
#include "game/fishing/FishSwim.h"
#include "game/session/Money.h"

namespace shoal::game::testing {

// Templates and scene pieces the fishing and boat tests assemble their lakes from.
inline FishModel& MakeCatchModel(engine::Runtime& runtime, FishType type,
                                 engine::Vector3 scale = engine::Vector3(1.0f)) {
    engine::GameObject& object = runtime.CreateTemplate("model " + FishTypeName(type));
    object.transform().SetLocalScale(scale);
    FishModel& model = object.AddComponent<FishModel>();
    model._fishType = type;
    return model;
}

// The fish keeps a pointer to catchModel, so both must belong to the same runtime.
inline FishSwim& MakeFishTemplate(engine::Runtime& runtime, FishType type, int price,
                                  FishModel& catchModel) {
    engine::GameObject& object = runtime.CreateTemplate("fish " + FishTypeName(type));
    object.SetLayer(engine::LayerMask::Fish);
    object.AddComponent<engine::SphereCollider>().radius = 0.3f;
    FishSwim& fish = object.AddComponent<FishSwim>();
    // Has to be linked by hand: tests list their fish groups by the agent that Agent() returns.
    fish._agent = &object.AddComponent<engine::FlockAgent>();
    fish._price = price;
    fish._catchModel = &catchModel;
    fish._fishType = type;
    return fish;
}

// The corner is the lowest one, and the area extends from it along the positive axes by cellSize
// times the cell count. Ten cells of size 2 from x = -10 reach x = 10.
inline engine::SwimArea& MakeSwimArea(engine::Runtime& runtime, engine::Vector3 corner,
                                      float cellSize, int x, int y, int z) {
    engine::GameObject& object = runtime.CreateObject("swim area");
    object.transform().SetPosition(corner);
    engine::SwimArea& area = object.AddComponent<engine::SwimArea>();
    area.cellSize = cellSize;
    area.cellCountX = x;
    area.cellCountY = y;
    area.cellCountZ = z;
    return area;
}

inline engine::ParticleEffect& MakeEffectTemplate(engine::Runtime& runtime, const std::string& name,
                                                  float duration) {
    engine::ParticleEffect& effect =
        runtime.CreateTemplate(name).AddComponent<engine::ParticleEffect>();
    effect.duration = duration;
    return effect;
}

inline FishSpawner& MakeFishSpawner(engine::Runtime& runtime) {
    FishSpawner& spawner = runtime.CreateObject("fish spawner").AddComponent<FishSpawner>();
    // Tests of the splash count their frames against this half second.
    spawner._waveParticle = &MakeEffectTemplate(runtime, "splash", 0.5f);
    return spawner;
}

// The main camera at `position`, looking along +z.
inline engine::Camera& MakeMainCamera(engine::Runtime& runtime, engine::Vector3 position) {
    engine::GameObject& object = runtime.CreateObject("main camera");
    object.SetTag(std::string(engine::Camera::MainCameraTag));
    object.transform().SetPosition(position);
    return object.AddComponent<engine::Camera>();
}

// A region scene built by the test itself, with an empty wallet to count earnings from.
class LakeFixture : public GameFixture {
  protected:
    // The preference keys used by the tests end in the same Lake1, so the two have to change
    // together.
    static constexpr const char* RegionPath = "Scenes/Lake1.scene";

    void StartRegion(std::function<void(engine::Runtime&)> build) {
        StartInRegion(RegionPath, std::move(build));
        Frames(1);  // the load ends the first frame, the region starts in the second
        // Comes last, so that anything the region does to the wallet while starting is wiped out.
        Money::SetValue(0.0f);
    }

    // Another launch over the same store, back into the same region.
    void RestartRegion(std::function<void(engine::Runtime&)> build) {
        // Destroys the old runtime, so pointers into it are dead until build sets them again.
        // Preferences survive, but StartRegion empties the wallet.
        Relaunch();
        StartRegion(std::move(build));
    }
};

}  // namespace shoal::game::testing
