#pragma once

#include <cstdint>
#include <cstring>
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
// neighbour loop reads four agents per step with plain vector arithmetic. The four lanes are
// written out with compiler vector types rather than left to the optimiser, so every optimisation
// level of a build gives the same sums (the swim stays the same in debug and release).
class SchoolArrays {
  public:
    using Float4 = float __attribute__((vector_size(16)));
    using Int4 = std::int32_t __attribute__((vector_size(16)));

    // Running sums, one per lane.
    struct Lanes {
        Float4 count{};
        Float4 velocityX{}, velocityY{}, velocityZ{};
        Float4 awayX{}, awayY{}, awayZ{};
        Float4 pushX{}, pushY{}, pushZ{};

        NeighbourSums Total() const {
            auto sum = [](const Float4& v) { return ((v[0] + v[1]) + v[2]) + v[3]; };
            return {sum(count),
                    {sum(velocityX), sum(velocityY), sum(velocityZ)},
                    {sum(awayX), sum(awayY), sum(awayZ)},
                    {sum(pushX), sum(pushY), sum(pushZ)}};
        }
    };

    // Copies the agents in `order` (slot -> agent index), or in index order when it is empty.
    void Load(const std::vector<Vector3>& positions, const std::vector<Vector3>& velocities,
              const std::vector<std::uint32_t>& order) {
        std::size_t count = order.empty() ? positions.size() : order.size();
        // Three slots of padding: a four-wide read starting at the last slot stays inside.
        for (std::vector<float>* lane : {&x_, &y_, &z_, &vx_, &vy_, &vz_}) {
            lane->assign(count + 3, 0.0f);
        }
        for (std::size_t slot = 0; slot < count; ++slot) {
            std::size_t from = order.empty() ? slot : order[slot];
            x_[slot] = positions[from].x;
            y_[slot] = positions[from].y;
            z_[slot] = positions[from].z;
            vx_[slot] = velocities[from].x;
            vy_[slot] = velocities[from].y;
            vz_[slot] = velocities[from].z;
        }
    }

    // Adds the agents of slots [begin, end) within `radius` of `position`. The agent itself, if
    // in the range, adds 1 to the count and its velocity, and nothing to away or push.
    void Accumulate(Vector3 position, std::uint32_t begin, std::uint32_t end, float radius,
                    float separationRadius, Lanes& lanes) const {
        const Float4 px = Splat(position.x);
        const Float4 py = Splat(position.y);
        const Float4 pz = Splat(position.z);
        const Float4 reach = Splat(radius * radius);
        const Float4 separation = Splat(separationRadius * separationRadius);
        const Float4 tiny = Splat(1e-12f);
        const Float4 one = Splat(1.0f);
        // Local sums and pointers: the compiler keeps them in registers, which it could not do
        // through `lanes` (it might alias the arrays).
        const float* x = x_.data();
        const float* y = y_.data();
        const float* z = z_.data();
        const float* vx = vx_.data();
        const float* vy = vy_.data();
        const float* vz = vz_.data();
        Float4 count = lanes.count;
        Float4 velocityX = lanes.velocityX, velocityY = lanes.velocityY,
               velocityZ = lanes.velocityZ;
        Float4 awayX = lanes.awayX, awayY = lanes.awayY, awayZ = lanes.awayZ;
        Float4 pushX = lanes.pushX, pushY = lanes.pushY, pushZ = lanes.pushZ;
        const Int4 lane = {0, 1, 2, 3};
        const auto last = static_cast<std::int32_t>(end);
        const Int4 ends = {last, last, last, last};
        for (std::uint32_t k = begin; k < end; k += 4) {
            Float4 dx = px - Load4(x + k);
            Float4 dy = py - Load4(y + k);
            Float4 dz = pz - Load4(z + k);
            Float4 distanceSquared = dx * dx + dy * dy + dz * dz;
            Int4 valid = (lane + static_cast<std::int32_t>(k)) < ends;
            Float4 weight = Select((distanceSquared <= reach) & valid, one);
            count += weight;
            velocityX += Load4(vx + k) * weight;
            velocityY += Load4(vy + k) * weight;
            velocityZ += Load4(vz + k) * weight;
            awayX += dx * weight;
            awayY += dy * weight;
            awayZ += dz * weight;
            Int4 close = (distanceSquared < separation) & (distanceSquared > tiny) & valid;
            // Few candidates are this close, so the division is skipped for most groups of four.
            if ((close[0] | close[1] | close[2] | close[3]) != 0) {
                // Divide by the distance where it counts and by 1 elsewhere, then drop the rest.
                Float4 divisor = Select(close, distanceSquared) + Select(~close, one);
                Float4 inverse = Select(close, one / divisor);
                pushX += dx * inverse;
                pushY += dy * inverse;
                pushZ += dz * inverse;
            }
        }
        lanes = {count, velocityX, velocityY, velocityZ, awayX, awayY, awayZ, pushX, pushY, pushZ};
    }

  private:
    static Float4 Splat(float value) { return Float4{value, value, value, value}; }
    static Float4 Load4(const float* at) {
        Float4 value;
        std::memcpy(&value, at, sizeof(value));
        return value;
    }
    // `value` in the lanes where `mask` is set, 0 elsewhere.
    static Float4 Select(Int4 mask, Float4 value) {
        return reinterpret_cast<Float4>(mask & reinterpret_cast<Int4>(value));
    }

    std::vector<float> x_, y_, z_, vx_, vy_, vz_;
};

}  // namespace shoal::engine
