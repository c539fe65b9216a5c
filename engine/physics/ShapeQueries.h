#pragma once

#include <optional>

#include "engine/physics/ColliderShape.h"
#include "engine/physics/Ray.h"

namespace shoal::engine::shapes {

struct Contact {
    float distance;
    Vector3 point;
    Vector3 normal;
};

// Where the ray enters the shape within maxDistance; none when the ray starts inside it.
std::optional<Contact> CastRay(const Ray& ray, const ColliderShape& shape, float maxDistance);
// Where a sphere of `radius` moving along the ray first touches the shape (`distance` is the
// centre's travel, `point` the touching point); none when it starts overlapping.
std::optional<Contact> CastSphere(const Ray& ray, float radius, const ColliderShape& shape,
                                  float maxDistance);
bool Overlap(const ColliderShape& a, const ColliderShape& b);
bool OverlapsSphere(const ColliderShape& shape, Vector3 center, float radius);

}  // namespace shoal::engine::shapes
