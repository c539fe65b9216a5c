/*
 * Computes the camera's position from the target, two angles and the screen height. This happens
 * only on enabling, so later changes to the target or settings wait for the next enable.
 */
#include "game/presentation/CameraPositionController.h"

#include <cmath>
#include <numbers>

#include "engine/camera/Camera.h"
#include "engine/core/Transform.h"

namespace shoal::game {

void CameraPositionController::OnEnabled() {
    Place();
}

void CameraPositionController::RemapReferences(const engine::CloneMap& map) {
    map.Remap(_target);
    map.Remap(_main);
}

void CameraPositionController::Place() {
    constexpr float degreesToRadians = std::numbers::pi_v<float> / 180.0f;
    _heightAngle = _angle * degreesToRadians;
    _rotateAngle = _angleRotation * degreesToRadians;
    // With distance 5 and root height 1920, a screen 2400 pixels high gives 6.25.
    _currentDistant =
        _distant * static_cast<float>(_main->pixelHeight()) / static_cast<float>(_rootHeight);
    // The distance is horizontal, and _heightAngle is measured from the vertical: a larger angle
    // lowers the camera. Angles of 0 would divide by zero.
    const engine::Vector3 offset(std::sin(_rotateAngle) * _currentDistant * _multiplierX,
                                 _currentDistant / std::tan(_heightAngle),
                                 std::cos(_rotateAngle) * _currentDistant * _multiplierZ);
    transform().SetPosition(_target->position() + offset);
    if (_fixY) {
        const engine::Vector3 euler = transform().eulerAngles();
        // The camera turns to face back along its offset: at heading 180 it stands on the negative
        // z side and gets yaw 0.
        transform().SetEulerAngles({euler.x, _angleRotation - 180.0f, euler.z});
    }
}

}  // namespace shoal::game
