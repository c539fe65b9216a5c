#pragma once

#include "engine/core/Math.h"

namespace shoal::engine {

// A half line: an origin and a unit direction (normalised on construction; a zero direction
// stays zero and hits nothing).
struct Ray {
    Ray() = default;
    Ray(Vector3 rayOrigin, Vector3 rayDirection)
        : origin(rayOrigin), direction(math::NormalizedOrZero(rayDirection)) {}

    Vector3 GetPoint(float distance) const { return origin + direction * distance; }

    Vector3 origin{0.0f};
    Vector3 direction{0.0f, 0.0f, 1.0f};
};

}  // namespace shoal::engine
