#pragma once

#include "engine/fx/Animator.h"
#include "game/boats/BoatFishing.h"

namespace shoal::game {

// A figure on the boat casting the line; the line shows once the cast is under way.
class ManFishing : public BoatFishing {
    SHOAL_COMPONENT(ManFishing)
  public:
    engine::Animator* _animator = nullptr;
    // Cycle progress from which the line is drawn.
    float _timeEnableFishingLine = 0.25f;

    void Animation(float progress) override;

  protected:
    void RemapReferences(const engine::CloneMap& map) override;

  private:
    int _animationIndex = engine::Animator::StringToHash("FishAnimation");
};

}  // namespace shoal::game
