#pragma once

#include "engine/core/Component.h"
#include "engine/core/Math.h"

namespace shoal::engine {

class SwimArea;

// A member of a school. Spawn puts it into an area; from then on the flocking system moves its
// transform every frame and turns it to face its heading. Disabling the agent (or deactivating
// its object, as a pool does) takes it out of its area; it swims again only after the next
// Spawn.
class FlockAgent : public Component {
    SHOAL_COMPONENT(FlockAgent)
  public:
    // `position` is a world point whatever `worldSpace` says: the flag is accepted for callers
    // that state it, and a position given as cleared is not re-interpreted relative to the area
    // (the game passes world points from its own area sampling with the flag cleared). The agent
    // keeps its transform parent. It starts with a heading drawn from the area's own random
    // sequence (not the runtime's, so swimming does not shift the game's draws), at the middle
    // of the area's speed range. An agent that is not live is only placed.
    void Spawn(SwimArea& area, Vector3 position, bool worldSpace);

    SwimArea* area() const { return area_; }
    Vector3 velocity() const;

    FlockAgent() = default;
    // A copy (from a template) belongs to no area.
    FlockAgent(const FlockAgent& other) : Component(other) {}

  protected:
    void OnDisabled() override;

  private:
    friend class FlockPopulation;
    void Leave();

    SwimArea* area_ = nullptr;
    int slot_ = -1;  // index in the area's population
};

}  // namespace shoal::engine
