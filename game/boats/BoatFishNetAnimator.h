#pragma once

#include <vector>

#include "engine/fx/Animator.h"
#include "game/boats/BoatFishingAnimator.h"

namespace shoal::engine {
class Transform;
}  // namespace shoal::engine

namespace shoal::game {

class FishModel;

// A net that rises and sinks once per cycle; the catch appears in it at its highest point.
class BoatFishNetAnimator : public BoatFishingAnimator {
    SHOAL_COMPONENT(BoatFishNetAnimator)
  public:
    engine::Animator* _animator = nullptr;
    std::vector<engine::Transform*> _spawnFishPoint;

    void Animation(float progress) override;
    void EndAnimation() override;
    virtual void SpawnFish();

  protected:
    void OnStarted() override;
    void OnDestroyed() override;
    void RemapReferences(const engine::CloneMap& map) override;

    // One slot per spawn point.
    std::vector<FishModel*> _currentFishModel;
    bool isFishNotSpawn = true;

  private:
    void ReturnCatch();

    int _animationIndex = engine::Animator::StringToHash("FishAnimation");
};

}  // namespace shoal::game
