/*
 * Carries points from the world through the camera's view space to pixels, and builds the matching
 * matrix for the GPU. The camera's values are copied at construction, so a camera that moves or a
 * window that changes size needs a new projector.
 */
#include "frontend/Projector.h"

#include <algorithm>
#include <cmath>

#include <glm/gtc/matrix_transform.hpp>

#include "engine/camera/Camera.h"
#include "engine/core/Transform.h"

namespace shoal::frontend {

// Members initialise in the order the class declares them, so `rotation_` must stay declared
// before `inverseRotation_`, which is computed from it.
Projector::Projector(const engine::Camera& camera, int width, int height)
    : position_(camera.transform().position()),
      rotation_(camera.transform().rotation()),
      inverseRotation_(glm::inverse(rotation_)),
      tanHalf_(std::tan(camera.fieldOfView * 0.5f * engine::math::Deg2Rad)),
      aspect_(static_cast<float>(width) / static_cast<float>(std::max(1, height))),
      near_(camera.nearClipPlane),
      width_(width),
      height_(height) {}

engine::Vector3 Projector::ToView(engine::Vector3 world) const {
    return inverseRotation_ * (world - position_);
}

glm::mat4 Projector::ViewProjection(float farPlane) const {
    // The view looks down +z (left-handed), as ToView does.
    const glm::mat4 view =
        glm::mat4_cast(inverseRotation_) * glm::translate(glm::mat4(1.0f), -position_);
    // The doubled arctangent turns the stored half-angle tangent back into the full vertical
    // angle. The far plane is kept at twice the near one or more, so the depth range does not
    // collapse.
    const glm::mat4 projection = glm::perspectiveLH_NO(2.0f * std::atan(tanHalf_), aspect_, near_,
                                                       std::max(farPlane, near_ * 2.0f));
    return projection * view;
}

SDL_FPoint Projector::ViewToPixels(engine::Vector3 view) const {
    // Keeps the divisions below from meeting a zero or negative depth.
    const float depth = std::max(view.z, 1e-4f);
    const float ndcX = view.x / (depth * tanHalf_ * aspect_);
    const float ndcY = view.y / (depth * tanHalf_);
    return {(ndcX + 1.0f) * 0.5f * static_cast<float>(width_),
            (1.0f - ndcY) * 0.5f * static_cast<float>(height_)};
}

std::optional<SDL_FPoint> Projector::ToPixels(engine::Vector3 world) const {
    const engine::Vector3 view = ToView(world);
    if (view.z < near_) {
        return std::nullopt;
    }
    return ViewToPixels(view);
}

float Projector::PixelsPerUnit(float depth) const {
    // At height 960, `tanHalf_` 0.5 and depth 10 this is 480 / 5 = 96 pixels. Depths nearer than
    // the near plane count as lying on it.
    return static_cast<float>(height_) * 0.5f / (std::max(depth, near_) * tanHalf_);
}

}  // namespace shoal::frontend
