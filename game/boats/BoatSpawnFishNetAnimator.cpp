/*
 * Switches the objects at the spawn points on for the catch and off at the cycle's end, when
 * isFishNotSpawn is also set back to true.
 */
#include "game/boats/BoatSpawnFishNetAnimator.h"

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"

namespace shoal::game {

void BoatSpawnFishNetAnimator::EndAnimation() {
    isFishNotSpawn = true;
    for (engine::Transform* point : _spawnFishPoint) {
        point->gameObject().SetActive(false);
    }
}

void BoatSpawnFishNetAnimator::SpawnFish() {
    for (engine::Transform* point : _spawnFishPoint) {
        point->gameObject().SetActive(true);
    }
}

}  // namespace shoal::game
