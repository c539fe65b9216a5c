#pragma once

#include <unordered_map>

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Routine.h"
#include "game/fishing/FishModel.h"
#include "game/fishing/PoolComponent.h"

namespace shoal::engine {
class ParticleEffect;
}  // namespace shoal::engine

namespace shoal::game {

class FishSwim;

// Hands out catch models (one pool per kind of fish) and water splashes.
class FishSpawner : public engine::Component {
    SHOAL_COMPONENT(FishSpawner)
  public:
    // The splash template.
    engine::ParticleEffect* _waveParticle = nullptr;

    FishModel& Spawn(const FishSwim& fish, engine::Vector3 position, engine::Quaternion rotation);
    void Return(const FishSwim& fish, FishModel& fishModel);
    // Plays a splash at the point and takes it back once the effect has run.
    void SpawnParticle(engine::Vector3 position);

  private:
    using ModelPools = std::unordered_map<const FishModel*, PoolComponent<FishModel>>;

    PoolComponent<FishModel>& PoolOf(const FishSwim& fish);
    engine::Routine ReturnAfterPlay(engine::ParticleEffect& particle);

    engine::InstanceState<PoolComponent<engine::ParticleEffect>> _particlePool;
    engine::InstanceState<ModelPools> _poolsFish;
};

}  // namespace shoal::game
