#include "frontend/Projector.h"

#include <algorithm>
#include <cmath>

#include "engine/camera/Camera.h"
#include "engine/core/Transform.h"

namespace shoal::frontend {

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

engine::Vector3 Projector::RowDirection(float pixelY) const {
    const float ndcY = 1.0f - 2.0f * pixelY / static_cast<float>(std::max(1, height_));
    return rotation_ * engine::Vector3(0.0f, ndcY * tanHalf_, 1.0f);
}

SDL_FPoint Projector::ViewToPixels(engine::Vector3 view) const {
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
    return static_cast<float>(height_) * 0.5f / (std::max(depth, near_) * tanHalf_);
}

void Projector::ClipToNearPlane(std::vector<engine::Vector3>& polygon) const {
    if (polygon.empty()) {
        return;
    }
    std::vector<engine::Vector3> clipped;
    clipped.reserve(polygon.size() + 2);
    for (std::size_t i = 0; i < polygon.size(); ++i) {
        const engine::Vector3& a = polygon[i];
        const engine::Vector3& b = polygon[(i + 1) % polygon.size()];
        const bool aIn = a.z >= near_;
        const bool bIn = b.z >= near_;
        if (aIn) {
            clipped.push_back(a);
        }
        if (aIn != bIn) {
            const float t = (near_ - a.z) / (b.z - a.z);
            clipped.push_back(a + (b - a) * t);
        }
    }
    polygon = std::move(clipped);
}

}  // namespace shoal::frontend
