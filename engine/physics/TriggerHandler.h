#pragma once

namespace shoal::engine {

class Collider;

// Implemented by a component (next to its Component base) to hear trigger contacts of colliders
// on its own object. Contacts are evaluated after every physics step; `other` is the collider on
// the far side of the contact. A contact ends with an exit when the volumes separate; a collider
// that is disabled or destroyed drops its contacts without an exit.
class ITriggerHandler {
  public:
    virtual ~ITriggerHandler() = default;
    virtual void OnTriggerEnter(Collider& /*other*/) {}
    virtual void OnTriggerExit(Collider& /*other*/) {}
};

}  // namespace shoal::engine
