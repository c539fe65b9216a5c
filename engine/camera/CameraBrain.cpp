#include "engine/camera/CameraBrain.h"

#include <algorithm>

#include "engine/camera/Camera.h"
#include "engine/camera/CameraSystem.h"
#include "engine/camera/VirtualCamera.h"
#include "engine/core/GameObject.h"
#include "engine/core/Runtime.h"
#include "engine/core/Transform.h"

namespace shoal::engine {
namespace {

// Smoothstep: no jump in speed at either end of a blend.
float EaseInOut(float t) {
    t = math::Clamp01(t);
    return t * t * (3.0f - 2.0f * t);
}

}  // namespace

void CameraBrain::UpdateBrain(float deltaTime) {
    VirtualCamera* winner = runtime().Facility<CameraSystem>().Winner();
    if (winner == nullptr) {
        active_ = nullptr;
        return;
    }
    Transform& self = transform();
    Camera* camera = gameObject().GetComponent<Camera>();
    if (winner != active_) {
        bool first = !placed_;
        active_ = winner;
        placed_ = true;
        blendFromPosition_ = self.position();
        blendFromRotation_ = self.rotation();
        blendFromFieldOfView_ = camera != nullptr ? camera->fieldOfView : winner->fieldOfView;
        blendElapsed_ = 0.0f;
        blendDuration_ = first ? 0.0f : std::max(0.0f, blendTime);
    } else {
        blendElapsed_ = std::min(blendDuration_, blendElapsed_ + std::max(0.0f, deltaTime));
    }
    Transform& target = winner->transform();
    float weight = blendDuration_ > 0.0f ? EaseInOut(blendElapsed_ / blendDuration_) : 1.0f;
    self.SetPositionAndRotation(math::Lerp(blendFromPosition_, target.position(), weight),
                                math::Slerp(blendFromRotation_, target.rotation(), weight));
    if (camera != nullptr) {
        camera->fieldOfView = math::Lerp(blendFromFieldOfView_, winner->fieldOfView, weight);
    }
}

void CameraBrain::Forget(const VirtualCamera& camera) {
    if (active_ == &camera) {
        active_ = nullptr;
    }
}

void CameraBrain::OnEnabled() {
    runtime().Facility<CameraSystem>().Add(*this);
}

void CameraBrain::OnDisabled() {
    runtime().Facility<CameraSystem>().Remove(*this);
    active_ = nullptr;
    placed_ = false;
    blendElapsed_ = 0.0f;
    blendDuration_ = 0.0f;
}

}  // namespace shoal::engine
