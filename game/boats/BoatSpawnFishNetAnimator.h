#pragma once

#include "game/boats/BoatFishNetAnimator.h"

namespace shoal::game {

// A net whose fish are fixed objects of the boat, shown and hidden instead of spawned.
class BoatSpawnFishNetAnimator : public BoatFishNetAnimator {
    SHOAL_COMPONENT(BoatSpawnFishNetAnimator)
  public:
    void EndAnimation() override;
    void SpawnFish() override;
};

}  // namespace shoal::game
