#pragma once

#include <cstddef>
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
class WorkerPool;

// The agents of one swim area, kept as arrays for the steering loop. Adding reuses storage once
// it has grown; removing swaps the last agent into the hole.
class FlockPopulation {
  public:
    void Add(FlockAgent& agent, Vector3 position, Vector3 velocity);
    void Remove(FlockAgent& agent);
    void Clear();
    int size() const { return static_cast<int>(agents_.size()); }
    Vector3 velocity(int slot) const { return velocities_[static_cast<std::size_t>(slot)]; }

    // A school at least this large shares its steering out to `workers` when it has them; in a
    // smaller one, handing out the work would cost more than it saves.
    static constexpr std::size_t kSharedOutAgents = 2048;

    // One step of `deltaTime`: reads the agents' transforms, steers every agent against its
    // neighbours and the box, moves it, and writes the transforms back. The result is the same
    // with and without `workers`.
    void Step(float deltaTime, const FlockSettings& settings, NeighbourSearch search,
              Vector3 boxMin, Vector3 boxMax, WorkerPool* workers = nullptr);

    // The next number of the population's own random sequence (xorshift32), for headings.
    std::uint32_t NextRandom();

  private:
    void ReadPositions();
    struct Neighbourhood {
        float radius;
        float separationRadius;
        NeighbourSearch search;
    };
    static constexpr std::size_t kSlotsPerChunk = 256;

    void SteerAndMove(const SchoolRules& rules, const FlockSettings& settings,
                      NeighbourSearch search, Vector3 boxMin, Vector3 boxMax, WorkerPool* workers);
    void SteerAndMoveSlots(const SchoolRules& rules, const Neighbourhood& near, std::size_t begin,
                           std::size_t end);
    void WritePositions(WorkerPool* workers);
    void WriteSlots(std::size_t begin, std::size_t end);
    // `work(begin, end)` over every slot, shared out to `workers` when there are any.
    template <class Work>
    void ForSlots(WorkerPool* workers, Work&& work);

    std::vector<FlockAgent*> agents_;
    std::vector<Vector3> positions_;
    std::vector<Vector3> velocities_;
    SchoolArrays arrays_;  // in grid slot order (or index order for all pairs)
    struct Moved {
        Vector3 position;
        Vector3 velocity;
    };
    std::vector<Moved> moved_;  // where each slot's agent goes this step
    NeighbourGrid grid_;
    std::uint32_t random_ = 0x9E3779B9u;
};

}  // namespace shoal::engine
