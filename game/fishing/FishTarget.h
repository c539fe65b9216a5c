#pragma once

#include <memory>

#include "engine/core/Component.h"
#include "game/fishing/Lifetime.h"

namespace shoal::engine {
class ParticleEffect;
}  // namespace shoal::engine

namespace shoal::game {

// The spot on a boat where caught fish land.
class FishTarget : public engine::Component {
    SHOAL_COMPONENT(FishTarget)
  public:
    engine::ParticleEffect* _particleSystem = nullptr;

    void OnFishCatch();

    // Fish fly to a boat that a merge may remove on the way.
    std::weak_ptr<const void> Watch() const { return _lifetime.Watch(); }
    static bool Exists(const std::weak_ptr<const void>& watch, const FishTarget& target);

  protected:
    void RemapReferences(const engine::CloneMap& map) override;

  private:
    Lifetime _lifetime;
};

}  // namespace shoal::game
