#pragma once

#include <SDL.h>

#include <optional>

#include "engine/core/Math.h"

namespace shoal::engine {
class Camera;
}  // namespace shoal::engine

namespace shoal::frontend {

// The main camera's perspective as the renderer needs it: world points to the camera's view
// space and on to window pixels (origin top-left, y down). It matches the camera's own
// WorldToScreenPoint, so what is drawn lines up with what touches hit.
class Projector {
  public:
    Projector(const engine::Camera& camera, int width, int height);

    engine::Vector3 ToView(engine::Vector3 world) const;
    // World to clip space for the GPU, out to `farPlane`; it maps points to the same pixels.
    glm::mat4 ViewProjection(float farPlane) const;
    // The camera's screen axes in the world.
    engine::Vector3 Right() const { return rotation_ * engine::Vector3(1.0f, 0.0f, 0.0f); }
    engine::Vector3 Up() const { return rotation_ * engine::Vector3(0.0f, 1.0f, 0.0f); }
    // A view-space point in front of the near plane to pixels.
    SDL_FPoint ViewToPixels(engine::Vector3 view) const;
    // None for a point behind the near plane.
    std::optional<SDL_FPoint> ToPixels(engine::Vector3 world) const;
    // Pixels per world unit at a view depth, for sizes that shrink with distance.
    float PixelsPerUnit(float depth) const;
    engine::Vector3 CameraPosition() const { return position_; }
    float nearPlane() const { return near_; }
    int width() const { return width_; }
    int height() const { return height_; }

  private:
    engine::Vector3 position_;
    engine::Quaternion rotation_;
    engine::Quaternion inverseRotation_;
    float tanHalf_;
    float aspect_;
    float near_;
    int width_;
    int height_;
};

}  // namespace shoal::frontend
