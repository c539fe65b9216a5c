#pragma once

#include "engine/core/Math.h"
#include "engine/physics/Collider.h"

namespace shoal::engine {

// A horizontal plane at the object's world height (+ `height`), facing up and down alike: a ray
// from above hits it with normal +y, one from below with normal -y. Unbounded by default; when
// `bounded`, it covers `size` (x, z, scaled by the object's world scale) around the object's
// position.
class WaterPlane : public Collider {
    SHOAL_COMPONENT(WaterPlane)
  public:
    float height = 0.0f;
    bool bounded = false;
    Vector2 size{10.0f, 10.0f};

    ColliderShape WorldShape() const override;
};

}  // namespace shoal::engine
