#pragma once

#include <cstdint>
#include <vector>

#include "engine/core/Math.h"
#include "engine/flocking/FlockSettings.h"
#include "engine/flocking/NeighbourGrid.h"
#include "engine/flocking/SchoolArrays.h"

namespace shoal::engine {

class FlockAgent;
class SchoolRules;
class Transform;

// The agents of one swim area, kept as arrays for the steering loop. Adding reuses storage once
// it has grown; removing swaps the last agent into the hole.
class FlockPopulation {
  public:
    void Add(FlockAgent& agent, Vector3 position, Vector3 velocity);
    void Remove(FlockAgent& agent);
    void Clear();
    int size() const { return static_cast<int>(agents_.size()); }
    Vector3 velocity(int slot) const { return velocities_[static_cast<std::size_t>(slot)]; }

    // One step of `deltaTime`: reads the agents' transforms, steers every agent against its
    // neighbours and the box, moves it, and writes the transforms back.
    void Step(float deltaTime, const FlockSettings& settings, NeighbourSearch search,
              Vector3 boxMin, Vector3 boxMax);

    // The next number of the population's own random sequence (xorshift32), for headings.
    std::uint32_t NextRandom();

  private:
    void ReadPositions();
    void SteerAndMove(const SchoolRules& rules, const FlockSettings& settings,
                      NeighbourSearch search, Vector3 boxMin, Vector3 boxMax);
    void WritePositions();

    std::vector<FlockAgent*> agents_;
    std::vector<Vector3> positions_;
    std::vector<Vector3> velocities_;
    SchoolArrays arrays_;  // in grid slot order (or index order for all pairs)
    NeighbourGrid grid_;
    std::uint32_t random_ = 0x9E3779B9u;
};

}  // namespace shoal::engine
