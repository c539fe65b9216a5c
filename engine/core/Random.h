#pragma once

#include <cstdint>

#include "engine/core/Math.h"

namespace shoal::engine {

// The one seedable random source of the runtime (xorshift128). Everything the game draws comes
// from here, so a seed fixes a whole play session.
class Random {
  public:
    static void InitState(std::uint32_t seed);

    // Uniform in [min, max], both ends included.
    static float Range(float min, float max);
    // Uniform in [min, max), the upper end excluded; min when max <= min.
    static int Range(int min, int max);
    // Uniform in [0, 1].
    static float Value();
    static Vector3 InsideUnitSphere();
    static Vector2 InsideUnitCircle();
    static Vector3 OnUnitSphere();

  private:
    static std::uint32_t NextBits();
};

}  // namespace shoal::engine
