#pragma once

#include "engine/core/Component.h"

namespace shoal::engine {

// Marks a moving physics body. The engine integrates no forces: the object is moved by its own
// code. Trigger contacts need a body on at least one side (see Collider), so two static colliders
// that happen to overlap never report a contact.
class Rigidbody : public Component {
    SHOAL_COMPONENT(Rigidbody)
  public:
    bool isKinematic = true;

  protected:
    void OnEnabled() override;
    void OnDisabled() override;
};

}  // namespace shoal::engine
