#pragma once

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/flocking/FlockPopulation.h"
#include "engine/flocking/FlockSettings.h"

namespace shoal::engine {

class FlockAgent;

// A box that a school of agents swims in. Its transform's world position is the box's minimum
// corner (the transform's rotation and scale are not used); it extends cellCount x cellSize
// along each world axis. The cells are only the unit of the box's size. Disabling the area lets
// go of its agents: they swim again after their next Spawn.
class SwimArea : public Component {
    SHOAL_COMPONENT(SwimArea)
  public:
    float cellSize = 1.0f;
    int cellCountX = 10;
    int cellCountY = 2;
    int cellCountZ = 10;
    FlockSettings settings;
    NeighbourSearch neighbourSearch = NeighbourSearch::Grid;

    Vector3 Minimum() const;
    Vector3 Extent() const;  // cell counts x cell size, never negative
    Vector3 Maximum() const { return Minimum() + Extent(); }
    Vector3 Center() const { return Minimum() + Extent() * 0.5f; }
    bool Contains(Vector3 worldPoint) const;
    // Uniform anywhere inside the box, from the runtime's random source.
    Vector3 RandomPosition() const;

    int agentCount() const;
    FlockPopulation& population();

  protected:
    void OnEnabled() override;
    void OnDisabled() override;

  private:
    InstanceState<FlockPopulation> population_;
};

}  // namespace shoal::engine
