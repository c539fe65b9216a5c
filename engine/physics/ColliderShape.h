#pragma once

#include "engine/core/Math.h"

namespace shoal::engine {

// An axis-aligned box in world space.
struct Aabb {
    Vector3 min{0.0f};
    Vector3 max{0.0f};

    Vector3 Center() const { return (min + max) * 0.5f; }
    Aabb Expanded(float by) const { return {min - Vector3(by), max + Vector3(by)}; }
    bool Overlaps(const Aabb& other) const {
        return min.x <= other.max.x && max.x >= other.min.x && min.y <= other.max.y &&
               max.y >= other.min.y && min.z <= other.max.z && max.z >= other.min.z;
    }
};

// The world-space geometry of one collider, taken from its transform at a sync point.
struct ColliderShape {
    enum class Kind { Sphere, Box, Plane };

    Kind kind = Kind::Sphere;
    Vector3 center{0.0f};       // sphere and box centre; a point on the plane
    float radius = 0.0f;        // sphere
    Vector3 halfExtents{0.0f};  // box (along its own axes); plane: x and z half size when bounded
    Quaternion rotation = math::Identity();  // box
    bool bounded = false;                    // plane: limited to halfExtents.x / .z around center
    bool infinite = false;                   // an unbounded plane: no box can hold it

    Aabb Bounds() const;
};

}  // namespace shoal::engine
