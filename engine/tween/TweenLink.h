#pragma once

#include "engine/core/Component.h"

namespace shoal::engine {

class TweenSystem;

// Put on an object the first time a tween binds to it: when the object goes, its tweens go first,
// so no tween writes into a freed transform or calls back into a freed component.
class TweenLink : public Component {
    SHOAL_COMPONENT(TweenLink)
  public:
    explicit TweenLink(TweenSystem& system) : system_(&system) {}
    TweenLink(const TweenLink& other) : Component(other), system_(other.system_) {}
    ~TweenLink() override;

  private:
    TweenSystem* system_;
};

}  // namespace shoal::engine
