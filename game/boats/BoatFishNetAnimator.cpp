/*
 * Drives the net's animation from a progress value and keeps the fish shown in it. Fish are
 * borrowed from the spawner once per cast, halfway through, and handed back when the cast ends or
 * the boat is destroyed.
 */
#include "game/boats/BoatFishNetAnimator.h"

#include <cmath>
#include <numbers>

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/fx/Animator.h"
#include "game/fishing/FishModel.h"
#include "game/fishing/FishSpawner.h"
#include "game/fishing/FishSwim.h"

namespace shoal::game {

void BoatFishNetAnimator::Animation(float progress) {
    const float angle = progress * std::numbers::pi_v<float>;
    // The catch appears at the net's highest point.
    if (angle >= std::numbers::pi_v<float> / 2.0f && isFishNotSpawn) {
        SpawnFish();
        isFishNotSpawn = false;
    }
    // Half a sine wave: progress 0 gives 0, 0.5 gives 1, and 1 gives about 0 again.
    _animator->SetFloat(_animationIndex, std::sin(angle));
}

// A cast that ended before halfway has spawned nothing, so there is nothing to return; resetting
// the flag lets the next cast spawn.
void BoatFishNetAnimator::EndAnimation() {
    if (!isFishNotSpawn) {
        ReturnCatch();
    }
    isFishNotSpawn = true;
}

void BoatFishNetAnimator::ReturnCatch() {
    for (FishModel*& model : _currentFishModel) {
        if (model != nullptr) {
            // Clearing the slot keeps a fish from being returned twice when destruction follows
            // EndAnimation. currentFish is read anew here, so it should not change while fish are
            // in the net.
            fishSpawner->Return(*currentFish, *model);
            model = nullptr;
        }
    }
}

void BoatFishNetAnimator::SpawnFish() {
    for (std::size_t i = 0; i < _spawnFishPoint.size() && i < _currentFishModel.size(); ++i) {
        _currentFishModel[i] = &fishSpawner->Spawn(*currentFish, _spawnFishPoint[i]->position(),
                                                   engine::Quaternion(0.0f, 0.0f, 0.0f, 0.0f));
    }
}

void BoatFishNetAnimator::OnStarted() {
    _currentFishModel.assign(_spawnFishPoint.size(), nullptr);
}

void BoatFishNetAnimator::OnDestroyed() {
    // A boat merged away with fish in its net: they belong to the spawner, not to the boat.
    if (fishSpawner != nullptr && !fishSpawner->gameObject().isDestroyed()) {
        ReturnCatch();
    }
}

void BoatFishNetAnimator::RemapReferences(const engine::CloneMap& map) {
    map.Remap(_animator);
    map.Remap(_spawnFishPoint);
}

}  // namespace shoal::game
