#pragma once

#include "engine/physics/Collider.h"

namespace shoal::engine {

// A box of `size` around `center` (local space), turned with the object's world rotation and
// scaled by its world scale.
class BoxCollider : public Collider {
    SHOAL_COMPONENT(BoxCollider)
  public:
    Vector3 center{0.0f};
    Vector3 size{1.0f};

    ColliderShape WorldShape() const override;
};

}  // namespace shoal::engine
