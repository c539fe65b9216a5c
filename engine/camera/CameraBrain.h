#pragma once

#include "engine/core/Component.h"
#include "engine/core/Math.h"

namespace shoal::engine {

class Camera;
class VirtualCamera;

// Sits next to a Camera and, after every late frame, puts it where the winning virtual camera
// says. A change of winner blends from wherever the camera is at that moment to the new virtual
// camera over `blendTime` seconds of game time (ease in and out); the first winner is taken at
// once. With no live virtual camera the camera stays where it is.
class CameraBrain : public Component {
    SHOAL_COMPONENT(CameraBrain)
  public:
    float blendTime = 0.75f;
    bool ignoreTimeScale = false;

    VirtualCamera* ActiveVirtualCamera() const { return active_; }
    bool IsBlending() const { return blendElapsed_ < blendDuration_; }

    // One update with `deltaTime` seconds; the camera system calls it.
    void UpdateBrain(float deltaTime);

  protected:
    void OnEnabled() override;
    void OnDisabled() override;

  private:
    friend class CameraSystem;
    void Forget(const VirtualCamera& camera);

    VirtualCamera* active_ = nullptr;
    bool placed_ = false;  // a first winner is taken without a blend
    Vector3 blendFromPosition_{0.0f};
    Quaternion blendFromRotation_ = math::Identity();
    float blendFromFieldOfView_ = 60.0f;
    float blendElapsed_ = 0.0f;
    float blendDuration_ = 0.0f;
};

}  // namespace shoal::engine
