#pragma once

#include "engine/core/Math.h"

namespace shoal::engine {

class Collider;
class GameObject;

// The result of a ray or sphere cast. For a sphere cast, `distance` is how far the sphere's
// centre travelled and `point` is where the sphere touched the collider.
struct RaycastHit {
    Vector3 point{0.0f};
    Vector3 normal{0.0f};
    float distance = 0.0f;
    Collider* collider = nullptr;
    GameObject* gameObject = nullptr;
};

// Whether queries see trigger volumes (they do unless told otherwise).
enum class QueryTriggers { Collide, Ignore };

}  // namespace shoal::engine
