#include "engine/camera/Camera.h"

#include <algorithm>
#include <cmath>

#include "engine/camera/CameraSystem.h"
#include "engine/camera/Screen.h"
#include "engine/core/GameObject.h"
#include "engine/core/Runtime.h"
#include "engine/core/Transform.h"

namespace shoal::engine {

Camera* Camera::Main() {
    return Runtime::Current().Facility<CameraSystem>().Main();
}

int Camera::pixelWidth() const {
    if (fixedPixelSize_) {
        return static_cast<int>(fixedPixelSize_->x);
    }
    return runtime().Facility<ScreenState>().width;
}

int Camera::pixelHeight() const {
    if (fixedPixelSize_) {
        return static_cast<int>(fixedPixelSize_->y);
    }
    return runtime().Facility<ScreenState>().height;
}

float Camera::aspect() const {
    return static_cast<float>(pixelWidth()) / static_cast<float>(std::max(1, pixelHeight()));
}

void Camera::SetPixelSize(int width, int height) {
    fixedPixelSize_ =
        Vector2(static_cast<float>(std::max(1, width)), static_cast<float>(std::max(1, height)));
}

void Camera::UseScreenSize() {
    fixedPixelSize_.reset();
}

Ray Camera::ScreenPointToRay(Vector3 screenPoint) const {
    float tanHalf = std::tan(fieldOfView * 0.5f * math::Deg2Rad);
    float ndcX = 2.0f * screenPoint.x / static_cast<float>(std::max(1, pixelWidth())) - 1.0f;
    float ndcY = 2.0f * screenPoint.y / static_cast<float>(std::max(1, pixelHeight())) - 1.0f;
    // The direction at unit depth; scaled by the near distance it lands on the near plane.
    Vector3 local(ndcX * tanHalf * aspect(), ndcY * tanHalf, 1.0f);
    Quaternion rotation = transform().rotation();
    Vector3 origin = transform().position() + rotation * (local * nearClipPlane);
    return Ray(origin, rotation * local);
}

Vector3 Camera::WorldToScreenPoint(Vector3 worldPoint) const {
    Vector3 local = glm::inverse(transform().rotation()) * (worldPoint - transform().position());
    float tanHalf = std::tan(fieldOfView * 0.5f * math::Deg2Rad);
    float depth = local.z;
    if (std::abs(depth) < 1e-6f) {
        depth = depth < 0.0f ? -1e-6f : 1e-6f;
    }
    float ndcX = local.x / (depth * tanHalf * aspect());
    float ndcY = local.y / (depth * tanHalf);
    return {(ndcX + 1.0f) * 0.5f * static_cast<float>(pixelWidth()),
            (ndcY + 1.0f) * 0.5f * static_cast<float>(pixelHeight()), local.z};
}

Vector3 Camera::ScreenToWorldPoint(Vector3 screenPoint) const {
    float tanHalf = std::tan(fieldOfView * 0.5f * math::Deg2Rad);
    float ndcX = 2.0f * screenPoint.x / static_cast<float>(std::max(1, pixelWidth())) - 1.0f;
    float ndcY = 2.0f * screenPoint.y / static_cast<float>(std::max(1, pixelHeight())) - 1.0f;
    Vector3 local(ndcX * tanHalf * aspect() * screenPoint.z, ndcY * tanHalf * screenPoint.z,
                  screenPoint.z);
    return transform().position() + transform().rotation() * local;
}

void Camera::OnEnabled() {
    runtime().Facility<CameraSystem>().Add(*this);
}

void Camera::OnDisabled() {
    runtime().Facility<CameraSystem>().Remove(*this);
}

}  // namespace shoal::engine
