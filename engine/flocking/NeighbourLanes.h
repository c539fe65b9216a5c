#pragma once

// The neighbour loop's arithmetic, eight agents per step. Included only by the steering code (see
// the build file for why that matters).

#include <cstdint>
#include <cstring>

#include "engine/core/Math.h"
#include "engine/flocking/SchoolArrays.h"

// Marks a function that gets a build for wide vector units besides the portable one; the loader
// picks one for the machine. That choice runs before the thread sanitizer has started, which
// crashes, so thread-sanitized builds keep the portable one alone (it computes the same). Clang
// (the fuzzing build) takes the attribute only on a member's first declaration, in the class, and
// keeps the portable one too.
#if defined(__SANITIZE_THREAD__) || defined(__clang__)
#define SHOAL_WIDE_VECTOR_BUILDS
#else
#define SHOAL_WIDE_VECTOR_BUILDS __attribute__((target_clones("avx2", "default")))
#endif

namespace shoal::engine::lanes {

// The lanes are written out with compiler vector types rather than left to the optimiser, so
// every build and every instruction set the loop is compiled for gives the same sums: the swim is
// the same in debug and release, on machines with and without wide vector units.
constexpr std::uint32_t kWidth = 8;
static_assert(SchoolArrays::kPadding + 1 >= kWidth);

using Floats = float __attribute__((vector_size(4 * kWidth)));
using Ints = std::int32_t __attribute__((vector_size(4 * kWidth)));

inline constexpr Ints kLaneIndex = {0, 1, 2, 3, 4, 5, 6, 7};
inline constexpr Ints kAllLanes = {-1, -1, -1, -1, -1, -1, -1, -1};

inline Floats Splat(float value) {
    return Floats{} + value;
}
inline Floats Read(const float* at) {
    Floats value;
    std::memcpy(&value, at, sizeof(value));
    return value;
}
// `value` in the lanes where `mask` is set, 0 elsewhere.
inline Floats Select(Ints mask, Floats value) {
    return reinterpret_cast<Floats>(mask & reinterpret_cast<Ints>(value));
}
inline bool Any(Ints mask) {
    std::uint64_t words[kWidth / 2];
    std::memcpy(words, &mask, sizeof(words));
    return ((words[0] | words[1]) | (words[2] | words[3])) != 0;
}
// Folds the upper half of the lanes onto the lower until one is left: a fixed order of additions
// that never depends on the compiler, and three vector additions rather than seven scalar ones.
inline float Sum(Floats v) {
    using Half = float __attribute__((vector_size(2 * kWidth)));
    using Quarter = float __attribute__((vector_size(kWidth)));
    Half half =
        __builtin_shufflevector(v, v, 0, 1, 2, 3) + __builtin_shufflevector(v, v, 4, 5, 6, 7);
    Quarter quarter =
        __builtin_shufflevector(half, half, 0, 1) + __builtin_shufflevector(half, half, 2, 3);
    return quarter[0] + quarter[1];
}

// What the neighbours of one agent add up to, summed per lane in locals the compiler keeps in
// registers (it could not through memory that might alias the arrays).
class NeighbourAccumulator {
  public:
    NeighbourAccumulator(const SchoolArrays& arrays, Vector3 position, float radius,
                         float separationRadius)
        : x_(arrays.x.data()),
          y_(arrays.y.data()),
          z_(arrays.z.data()),
          vx_(arrays.vx.data()),
          vy_(arrays.vy.data()),
          vz_(arrays.vz.data()),
          px_(Splat(position.x)),
          py_(Splat(position.y)),
          pz_(Splat(position.z)),
          reach_(Splat(radius * radius)),
          separation_(Splat(separationRadius * separationRadius)) {}

    // Adds the agents of slots [begin, end) within the radius. The agent itself, if in the
    // range, adds 1 to the count and its velocity, and nothing to away or push.
    void AddRun(std::uint32_t begin, std::uint32_t end) {
        std::uint32_t k = begin;
        // Whole groups need no mask; only the last, partial one does.
        for (; k + kWidth <= end; k += kWidth) {
            Add(k, kAllLanes);
        }
        if (k < end) {
            Add(k, (kLaneIndex + static_cast<std::int32_t>(k)) < static_cast<std::int32_t>(end));
        }
    }

    NeighbourSums Total() const {
        return {Sum(count_),
                {Sum(velocityX_), Sum(velocityY_), Sum(velocityZ_)},
                {Sum(awayX_), Sum(awayY_), Sum(awayZ_)},
                {Sum(pushX_), Sum(pushY_), Sum(pushZ_)}};
    }

  private:
    __attribute__((always_inline)) void Add(std::uint32_t k, Ints valid) {
        const Floats one = Splat(1.0f);
        Floats dx = px_ - Read(x_ + k);
        Floats dy = py_ - Read(y_ + k);
        Floats dz = pz_ - Read(z_ + k);
        Floats distanceSquared = dx * dx + dy * dy + dz * dz;
        Floats weight = Select((distanceSquared <= reach_) & valid, one);
        count_ += weight;
        velocityX_ += Read(vx_ + k) * weight;
        velocityY_ += Read(vy_ + k) * weight;
        velocityZ_ += Read(vz_ + k) * weight;
        awayX_ += dx * weight;
        awayY_ += dy * weight;
        awayZ_ += dz * weight;
        // The agent itself is at distance 0 and pushes nothing.
        Ints close = (distanceSquared < separation_) & (distanceSquared > Splat(1e-12f)) & valid;
        // Few candidates are this close, so the division is skipped for most groups.
        if (Any(close)) {
            // Divide by the distance where it counts and by 1 elsewhere, then drop the rest.
            Floats divisor = Select(close, distanceSquared) + Select(~close, one);
            Floats inverse = Select(close, one / divisor);
            pushX_ += dx * inverse;
            pushY_ += dy * inverse;
            pushZ_ += dz * inverse;
        }
    }

    const float* x_;
    const float* y_;
    const float* z_;
    const float* vx_;
    const float* vy_;
    const float* vz_;
    Floats px_, py_, pz_, reach_, separation_;
    Floats count_{};
    Floats velocityX_{}, velocityY_{}, velocityZ_{};
    Floats awayX_{}, awayY_{}, awayZ_{};
    Floats pushX_{}, pushY_{}, pushZ_{};
};

}  // namespace shoal::engine::lanes
