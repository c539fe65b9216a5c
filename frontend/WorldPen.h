#pragma once

#include <glm/mat4x4.hpp>

#include "engine/core/Math.h"
#include "frontend/Mesh.h"
#include "frontend/Projector.h"
#include "frontend/TriangleBatch.h"

namespace shoal::frontend {

// Puts world-space shapes into a depth-sorted batch through the camera: clipped at the near
// plane, flat-lit by one sun.
class WorldPen {
  public:
    WorldPen(const Projector& projector, TriangleBatch& batch)
        : projector_(projector), batch_(batch) {}

    // A lit triangle; both faces show.
    void Triangle(engine::Vector3 a, engine::Vector3 b, engine::Vector3 c, const Rgba& colour);
    // An unlit triangle (water marks, effects).
    void FlatTriangle(engine::Vector3 a, engine::Vector3 b, engine::Vector3 c, const Rgba& colour,
                      float depthBias = 0.0f);
    // The mesh placed by `model` (scale, then rotation, then position).
    void Mesh(const frontend::Mesh& mesh, const glm::mat4& model, const Rgba& tint);
    // A ribbon `width` world units wide that stays flat to the screen.
    void Segment(engine::Vector3 a, engine::Vector3 b, float width, const Rgba& colour,
                 float depthBias = 0.0f);
    // A disc of `radius` world units facing the camera.
    void Billboard(engine::Vector3 centre, float radius, const Rgba& colour,
                   float depthBias = 0.0f);

    const Projector& projector() const { return projector_; }

  private:
    void Emit(engine::Vector3 a, engine::Vector3 b, engine::Vector3 c, const Rgba& colour,
              float depthBias);

    const Projector& projector_;
    TriangleBatch& batch_;
};

}  // namespace shoal::frontend
