/*
 * Computes the axis-aligned box enclosing a shape, according to its kind; a plane gets a box with
 * no thickness in y.
 */
#include "engine/physics/ColliderShape.h"

#include <cmath>
#include <limits>

namespace shoal::engine {

Aabb ColliderShape::Bounds() const {
    switch (kind) {
        case Kind::Sphere:
            return {center - Vector3(radius), center + Vector3(radius)};
        case Kind::Box: {
            glm::mat3 axes = glm::mat3_cast(rotation);
            Vector3 reach(0.0f);
            for (int i = 0; i < 3; ++i) {
                // Each turned axis adds its absolute share: a unit half-extent cube turned 45
                // degrees about y reaches about 1.41 in x and z.
                reach += glm::abs(axes[i]) * halfExtents[i];
            }
            return {center - reach, center + reach};
        }
        case Kind::Plane:
            if (!bounded) {
                float huge = std::numeric_limits<float>::max();
                return {Vector3(-huge, center.y, -huge), Vector3(huge, center.y, huge)};
            }
            return {Vector3(center.x - halfExtents.x, center.y, center.z - halfExtents.z),
                    Vector3(center.x + halfExtents.x, center.y, center.z + halfExtents.z)};
    }
    return {};
}

}  // namespace shoal::engine
