#pragma once

#include <glm/mat4x4.hpp>

#include "engine/core/Math.h"
#include "frontend/DrawList.h"
#include "frontend/Mesh.h"
#include "frontend/Palette.h"

namespace shoal::frontend {

// Puts world-space shapes into a frame's lists: solid ones lit by the sun, see-through ones
// (marks on the water, ribbons, particles) with soft rims. The depth buffer sorts them.
class WorldPen {
  public:
    // `eye`, `right` and `up`: the camera's place and screen axes, for shapes that face it.
    WorldPen(DrawList& list, engine::Vector3 eye, engine::Vector3 right, engine::Vector3 up)
        : list_(list), eye_(eye), right_(right), up_(up) {}

    // A solid triangle with its own face's light.
    void Triangle(engine::Vector3 a, engine::Vector3 b, engine::Vector3 c, const Rgba& colour);
    // A see-through triangle, unlit.
    void FlatTriangle(engine::Vector3 a, engine::Vector3 b, engine::Vector3 c, const Rgba& colour);
    // The mesh placed by `model` (scale, then rotation, then position), its corners placed here
    // (for shapes baked once). `tailSwing` bends the part behind the middle sideways by that
    // share of the length at the tail (a fish's beat).
    void Mesh(const frontend::Mesh& mesh, const glm::mat4& model, const Rgba& tint,
              float tailSwing = 0.0f);
    // The same picture as `Mesh`, for shapes drawn every frame: the GPU keeps the mesh and places
    // this copy of it, so the cost here does not grow with its corners. A copy small on screen
    // shows the mesh's distant shape, where it has one. The mesh must live, unchanged, until the
    // frame is drawn; the list's view must be set first.
    void Instance(const frontend::Mesh& mesh, const glm::mat4& model, const Rgba& tint,
                  float tailSwing = 0.0f);
    // A ribbon `width` world units wide that stays flat to the camera, soft at its sides.
    void Segment(engine::Vector3 a, engine::Vector3 b, float width, const Rgba& colour);
    // A soft disc of `radius` world units facing the camera.
    void Billboard(engine::Vector3 centre, float radius, const Rgba& colour);
    // A disc lying flat on the water (level y), soft at its rim.
    void Puddle(engine::Vector3 centre, float radius, const Rgba& colour);

    engine::Vector3 eye() const { return eye_; }

  private:
    void Glow(engine::Vector3 at, const Rgba& colour, glm::vec2 soft);
    MeshBatch& BatchOf(const frontend::Mesh& mesh);

    DrawList& list_;
    engine::Vector3 eye_;
    engine::Vector3 right_;
    engine::Vector3 up_;
};

}  // namespace shoal::frontend
