/*
 * Creates a region's main camera and one virtual camera per entry in its camera list. Each virtual
 * camera is paired with a controller that follows the shared target, and the pairs are handed to
 * the switcher in list order. The main camera is made first because every controller is given a
 * pointer to it.
 */
#include "content/scenes/CameraRigBuilder.h"

#include <cmath>
#include <string>

#include "engine/camera/Camera.h"
#include "engine/camera/CameraBrain.h"
#include "engine/camera/VirtualCamera.h"
#include "game/presentation/CameraPositionController.h"
#include "game/presentation/CameraSwitcher.h"

namespace shoal::content {
namespace {

// The controller keeps a camera's pitch and sets only its heading, so each camera starts
// looking down at the target from where the controller will put it.
engine::Quaternion LookingAtTarget(const CameraData& camera) {
    // Works out the direction from target to camera, then looks back along it. The angle counts
    // from the vertical: with heading 0, multipliers 1 and angle 30, the offset is (0, 1.73, 1),
    // so the camera looks 60 degrees below level. An angle of 0 would divide by zero.
    const float heading = camera.angleRotation * engine::math::Deg2Rad;
    const float elevation = camera.angle * engine::math::Deg2Rad;
    const engine::Vector3 offset(std::sin(heading) * camera.multiplierX, 1.0f / std::tan(elevation),
                                 std::cos(heading) * camera.multiplierZ);
    return engine::math::LookRotation(-offset);
}

}  // namespace

// The controllers keep the target's address, so it must outlive them.
CameraRig BuildCameraRig(engine::Runtime& runtime, const RegionData& region,
                         engine::Transform& target) {
    CameraRig rig;
    engine::GameObject& mainObject = runtime.CreateObject("Main Camera");
    mainObject.SetTag(std::string(engine::Camera::MainCameraTag));
    rig.main = &mainObject.AddComponent<engine::Camera>();
    rig.main->fieldOfView = region.view.fieldOfView;
    mainObject.AddComponent<engine::CameraBrain>().blendTime = region.view.blendTime;

    engine::GameObject& cameras = runtime.CreateObject("Cameras");
    rig.switcher = &cameras.AddComponent<game::CameraSwitcher>();
    for (std::size_t level = 0; level < region.cameras.size(); ++level) {
        const CameraData& data = region.cameras[level];
        engine::GameObject& object =
            runtime.CreateObject("Camera " + std::to_string(level), &cameras.transform());
        object.transform().SetRotation(LookingAtTarget(data));
        auto& virtualCamera = object.AddComponent<engine::VirtualCamera>();
        // The same field of view as the main camera, so switching levels doesn't change the zoom.
        virtualCamera.fieldOfView = region.view.fieldOfView;
        auto& controller = object.AddComponent<game::CameraPositionController>();
        controller._target = &target;
        controller._angle = data.angle;
        controller._angleRotation = data.angleRotation;
        controller._distant = data.distance;
        controller._multiplierX = data.multiplierX;
        controller._multiplierZ = data.multiplierZ;
        controller._fixY = data.fixY;
        controller._rootHeight = data.rootHeight;
        controller._main = rig.main;
        // The position in this list is the camera's level, matching the number in its object's
        // name; a region without cameras leaves the list empty.
        rig.switcher->_cameraCase.push_back({&virtualCamera, &controller});
    }
    return rig;
}

}  // namespace shoal::content
