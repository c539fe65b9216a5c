#pragma once

#include "engine/physics/Collider.h"

namespace shoal::engine {

// A sphere around `center` (in the object's local space); the radius scales with the largest
// axis of the object's world scale.
class SphereCollider : public Collider {
    SHOAL_COMPONENT(SphereCollider)
  public:
    Vector3 center{0.0f};
    float radius = 0.5f;

    ColliderShape WorldShape() const override;
};

}  // namespace shoal::engine
