#pragma once

#include <memory>

#include "engine/core/AnimationCurve.h"
#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "game/fishing/FishSwim.h"
#include "game/fishing/Pool.h"

namespace shoal::engine {
class SwimArea;
}  // namespace shoal::engine

namespace shoal::game {

class AgentAdder;

// Brings caught fish back into the lake, one at a time, faster the more of the population is
// missing.
class FishRespawner : public engine::Component {
    SHOAL_COMPONENT(FishRespawner)
  public:
    // The one pool of caught fish; each new respawner replaces it.
    static inline std::unique_ptr<Pool<FishSwim>> pool;

    AgentAdder* _agentAdder = nullptr;
    engine::SwimArea* _swimArea = nullptr;
    // Fraction of the whole population respawned per second, before the curve's factor.
    float _percentRespawnInSecond = 0.1f;
    // Rate factor by missing fraction of the population.
    engine::AnimationCurve _speedReSpawnCurve;
    // Seconds between two respawns.
    float _currentTimeAfterSpawn = 1.0f;
    // Seconds since the last respawn.
    float _currentTime = 0.0f;

    // A random point on one of the area's four vertical side walls.
    static engine::Vector3 GetRandomPosition(const engine::SwimArea& swimArea);

    void UpdateSpeed();

  protected:
    void OnCreated() override;
    void OnEnabled() override;
    void OnFrame() override;
    void OnDisabled() override;
    void OnDestroyed() override;
    void RemapReferences(const engine::CloneMap& map) override;

  private:
    void Respawn();

    Pool<FishSwim>* _ownPool = nullptr;
};

}  // namespace shoal::game
