/*
 * Lends out catch models and splash effects from pools made on first use. Spawn and Return both
 * find the pool by the fish's catch model, so a model must come back with a fish that has the same
 * one. A splash comes back through a routine that waits for the effect's duration.
 */
#include "game/fishing/FishSpawner.h"

#include "engine/core/GameObject.h"
#include "engine/fx/ParticleEffect.h"
#include "game/fishing/FishSwim.h"

namespace shoal::game {

FishModel& FishSpawner::Spawn(const FishSwim& fish, engine::Vector3 position,
                              engine::Quaternion rotation) {
    FishModel& model = PoolOf(fish).Get(position, rotation, &transform());
    // A reused model keeps the scale it was returned with.
    model.transform().SetLocalScale(model.StartScale);
    return model;
}

void FishSpawner::Return(const FishSwim& fish, FishModel& fishModel) {
    PoolOf(fish).Return(fishModel);
}

void FishSpawner::SpawnParticle(engine::Vector3 position) {
    if (!_particlePool) {
        _particlePool.Emplace(*_waveParticle, transform());
    }
    engine::ParticleEffect& splash =
        _particlePool->Get(position, engine::math::Identity(), &transform());
    StartRoutine(ReturnAfterPlay(splash));
    splash.Play();
}

PoolComponent<FishModel>& FishSpawner::PoolOf(const FishSwim& fish) {
    if (!_poolsFish) {
        _poolsFish.Emplace();
    }
    const FishModel* catchModel = fish.CatchModel();
    // Builds the pool in place, and only for a new key, because pools cannot be copied.
    return _poolsFish->try_emplace(catchModel, *catchModel, transform()).first->second;
}

engine::Routine FishSpawner::ReturnAfterPlay(engine::ParticleEffect& particle) {
    co_await engine::WaitSeconds{particle.duration};
    _particlePool->Return(particle);
}

}  // namespace shoal::game
