#pragma once

#include <cstdint>

#include "engine/core/Component.h"
#include "engine/physics/ColliderShape.h"

namespace shoal::engine {

class PhysicsWorld;
class Rigidbody;

// Base of the collider shapes. A collider takes part in queries and contacts while it is enabled
// on an active object; its layer is its object's layer. A trigger volume reports contacts with
// every collider it overlaps when at least one side has a Rigidbody on its object or an
// ancestor.
class Collider : public Component {
  public:
    bool isTrigger = false;

    int layer() const;
    Rigidbody* attachedRigidbody() const;
    // The shape in world space now (queries use the shape as of the last sync).
    virtual ColliderShape WorldShape() const = 0;

  protected:
    Collider() = default;
    Collider(const Collider& other) : Component(other), isTrigger(other.isTrigger) {}

    void OnEnabled() override;
    void OnDisabled() override;

  private:
    friend class PhysicsWorld;
    PhysicsWorld* world_ = nullptr;  // set while registered
    std::uint64_t serial_ = 0;       // registration number, fixes the order of queries and contacts
    bool hasBody_ = false;           // kept by the world
};

}  // namespace shoal::engine
