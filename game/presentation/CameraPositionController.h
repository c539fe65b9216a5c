#pragma once

#include "engine/core/Component.h"

namespace shoal::engine {
class Camera;
class Transform;
}  // namespace shoal::engine

namespace shoal::game {

// Places its camera around a target at an elevation and heading, at a distance that scales with
// the screen height so the lake fills the screen alike on every device.
class CameraPositionController : public engine::Component {
    SHOAL_COMPONENT(CameraPositionController)
  public:
    engine::Transform* _target = nullptr;
    float _angle = 55.0f;
    float _angleRotation = 180.0f;
    float _distant = 5.0f;
    float _multiplierX = 1.0f;
    float _multiplierZ = 1.0f;
    bool _fixY = false;
    int _rootHeight = 1920;
    engine::Camera* _main = nullptr;

    float CurrentDistant() const { return _currentDistant; }

  protected:
    void OnEnabled() override;
    void RemapReferences(const engine::CloneMap& map) override;

  private:
    void Place();

    float _rotateAngle = 0.0f;
    float _heightAngle = 0.0f;
    float _currentDistant = 0.0f;
};

}  // namespace shoal::game
