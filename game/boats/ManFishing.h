#pragma once

#include "game/boats/BoatFishing.h"

namespace shoal::engine {
class Animator;
}  // namespace shoal::engine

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
};

}  // namespace shoal::game
