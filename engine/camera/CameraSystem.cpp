#include "engine/camera/CameraSystem.h"

#include <algorithm>

#include "engine/camera/Camera.h"
#include "engine/camera/CameraBrain.h"
#include "engine/camera/VirtualCamera.h"
#include "engine/core/GameObject.h"

namespace shoal::engine {

CameraSystem::CameraSystem(Runtime& runtime) : runtime_(runtime) {
    runtime.AddSystem(*this);
}

Camera* CameraSystem::Main() const {
    for (Camera* camera : cameras_) {
        if (camera->gameObject().tag() == Camera::MainCameraTag) {
            return camera;
        }
    }
    return nullptr;
}

VirtualCamera* CameraSystem::Winner() const {
    VirtualCamera* best = nullptr;
    for (VirtualCamera* camera : virtualCameras_) {
        if (best == nullptr || camera->priority > best->priority ||
            (camera->priority == best->priority && camera->enabledOrder_ > best->enabledOrder_)) {
            best = camera;
        }
    }
    return best;
}

void CameraSystem::Add(Camera& camera) {
    cameras_.push_back(&camera);
}

void CameraSystem::Remove(Camera& camera) {
    std::erase(cameras_, &camera);
}

void CameraSystem::Add(VirtualCamera& camera) {
    camera.enabledOrder_ = nextEnabledOrder_++;
    virtualCameras_.push_back(&camera);
}

void CameraSystem::Remove(VirtualCamera& camera) {
    std::erase(virtualCameras_, &camera);
    for (CameraBrain* brain : brains_) {
        brain->Forget(camera);
    }
}

void CameraSystem::Add(CameraBrain& brain) {
    brains_.push_back(&brain);
}

void CameraSystem::Remove(CameraBrain& brain) {
    std::erase(brains_, &brain);
}

void CameraSystem::AfterLateFrame() {
    const TimeState& time = runtime_.time();
    for (std::size_t i = 0; i < brains_.size(); ++i) {
        CameraBrain& brain = *brains_[i];
        brain.UpdateBrain(brain.ignoreTimeScale ? time.unscaledDeltaTime : time.deltaTime);
    }
}

}  // namespace shoal::engine
