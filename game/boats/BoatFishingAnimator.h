#pragma once

#include "engine/core/Component.h"

namespace shoal::game {

class FishSpawner;
class FishSwim;

// The visible part of a boat's fishing cycle. The boat starts each cycle with a fish, reports
// the cycle's progress from 0 to 1 every frame and ends the cycle when the catch lands.
class BoatFishingAnimator : public engine::Component {
  public:
    void Init(FishSpawner* spawner) { fishSpawner = spawner; }

    virtual void Animation(float /*progress*/) {}
    virtual void StartNewAnimation(FishSwim* fish) { currentFish = fish; }
    virtual void EndAnimation() {}

  protected:
    FishSwim* currentFish = nullptr;
    FishSpawner* fishSpawner = nullptr;
};

}  // namespace shoal::game
