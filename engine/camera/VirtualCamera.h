#pragma once

#include <cstdint>

#include "engine/core/Component.h"

namespace shoal::engine {

// A camera placement with a priority. Among the live virtual cameras, the one with the highest
// priority (the most recently enabled on a tie) places the main camera through its CameraBrain:
// position and rotation from this object's transform, and this field of view.
class VirtualCamera : public Component {
    SHOAL_COMPONENT(VirtualCamera)
  public:
    int priority = 0;
    float fieldOfView = 60.0f;

    int Priority() const { return priority; }
    void SetPriority(int value) { priority = value; }

  protected:
    void OnEnabled() override;
    void OnDisabled() override;

  private:
    friend class CameraSystem;
    std::uint64_t enabledOrder_ = 0;
};

}  // namespace shoal::engine
