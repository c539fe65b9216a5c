#pragma once

#include "engine/core/Component.h"

namespace shoal::engine {
class ParticleEffect;
}  // namespace shoal::engine

namespace shoal::game {

class BoatFisher;
class FishSeller;
class FishSpawner;
class IncomeBoost;

// One of the player's boats: the arc of its lane it occupies and its automatic fishing.
class Boat : public engine::Component {
    SHOAL_COMPONENT(Boat)
  public:
    // Degrees of the lane the boat occupies.
    int _distanceAngle = 60;
    BoatFisher* _boatFisher = nullptr;
    // Template of the puff left where the boat vanishes.
    engine::ParticleEffect* _smoke = nullptr;
    engine::ParticleEffect* _confetti = nullptr;

    float DistanceAngle() const { return static_cast<float>(_distanceAngle); }
    BoatFisher* Fisher() const { return _boatFisher; }

    void Init(FishSpawner* fishSpawner, IncomeBoost* incomeBoost, FishSeller* fishSeller);
    // Removes the boat, leaving a puff of smoke.
    void Dispose();

  protected:
    void RemapReferences(const engine::CloneMap& map) override;

  private:
    // Outlives the boat, so it hosts the routine that clears the smoke away.
    FishSeller* _fishSeller = nullptr;
};

}  // namespace shoal::game
