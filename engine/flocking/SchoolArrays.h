#pragma once

#include <cstdint>
#include <vector>

#include "engine/core/Math.h"

namespace shoal::engine {

// What an agent's neighbours add up to.
struct NeighbourSums {
    float count = 0.0f;
    Vector3 velocity{0.0f};
    Vector3 away{0.0f};  // sum of (agent - neighbour)
    Vector3 push{0.0f};  // sum of (agent - neighbour) / distance^2, within the separation radius
};

// Positions and velocities of a set of agents, split into one array per coordinate so the
// neighbour loop can read several agents at once. Each array has kPadding slots past the last
// agent, so a full-width read starting at any agent stays inside.
class SchoolArrays {
  public:
    static constexpr std::size_t kPadding = 7;

    // Copies the agents in `order` (slot -> agent index), or in index order when it is empty.
    // Room for `count` agents (and the padding the lanes read past the end).
    void Resize(std::size_t count) {
        for (std::vector<float>* lane : {&x, &y, &z, &vx, &vy, &vz}) {
            lane->resize(count + kPadding);
        }
    }
    // Slots [begin, end) from the agents' arrays, in `order` (agent of each slot) or index order.
    void Load(const std::vector<Vector3>& positions, const std::vector<Vector3>& velocities,
              const std::vector<std::uint32_t>* order, std::size_t begin, std::size_t end) {
        for (std::size_t slot = begin; slot < end; ++slot) {
            std::size_t from = order == nullptr ? slot : (*order)[slot];
            x[slot] = positions[from].x;
            y[slot] = positions[from].y;
            z[slot] = positions[from].z;
            vx[slot] = velocities[from].x;
            vy[slot] = velocities[from].y;
            vz[slot] = velocities[from].z;
        }
    }

    std::vector<float> x, y, z, vx, vy, vz;
};

}  // namespace shoal::engine
