#include "frontend/WorldPen.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <vector>

namespace shoal::frontend {
namespace {

const engine::Vector3 SunDirection = glm::normalize(engine::Vector3(-0.45f, 1.0f, -0.35f));
constexpr float Ambient = 0.55f;

}  // namespace

void WorldPen::Triangle(engine::Vector3 a, engine::Vector3 b, engine::Vector3 c,
                        const Rgba& colour) {
    engine::Vector3 normal = glm::cross(b - a, c - a);
    const float length = glm::length(normal);
    float light = 1.0f;
    if (length > 1e-9f) {
        normal /= length;
        // Both faces show: light the one turned to the camera.
        if (glm::dot(normal, projector_.CameraPosition() - a) < 0.0f) {
            normal = -normal;
        }
        light = Ambient + (1.0f - Ambient) * std::max(0.0f, glm::dot(normal, SunDirection));
    }
    Emit(a, b, c, colour.Scaled(light), 0.0f);
}

void WorldPen::FlatTriangle(engine::Vector3 a, engine::Vector3 b, engine::Vector3 c,
                            const Rgba& colour, float depthBias) {
    Emit(a, b, c, colour, depthBias);
}

void WorldPen::Mesh(const frontend::Mesh& mesh, const glm::mat4& model, const Rgba& tint) {
    auto place = [&model](engine::Vector3 local) {
        return engine::Vector3(model * glm::vec4(local, 1.0f));
    };
    for (const frontend::Mesh::Triangle& triangle : mesh.triangles) {
        Rgba colour{triangle.colour.r * tint.r, triangle.colour.g * tint.g,
                    triangle.colour.b * tint.b, triangle.colour.a * tint.a};
        Triangle(place(triangle.a), place(triangle.b), place(triangle.c), colour);
    }
}

void WorldPen::Segment(engine::Vector3 a, engine::Vector3 b, float width, const Rgba& colour,
                       float depthBias) {
    std::vector<engine::Vector3> view{projector_.ToView(a), projector_.ToView(b)};
    // Clip the segment itself, then widen it on screen.
    const float near = projector_.nearPlane();
    if (view[0].z < near && view[1].z < near) {
        return;
    }
    for (int i = 0; i < 2; ++i) {
        engine::Vector3& end = view[static_cast<std::size_t>(i)];
        const engine::Vector3& other = view[static_cast<std::size_t>(1 - i)];
        if (end.z < near) {
            end = end + (other - end) * ((near - end.z) / (other.z - end.z));
        }
    }
    const SDL_FPoint pa = projector_.ViewToPixels(view[0]);
    const SDL_FPoint pb = projector_.ViewToPixels(view[1]);
    const float depth = (view[0].z + view[1].z) * 0.5f;
    const float pixels = std::max(1.0f, width * projector_.PixelsPerUnit(depth));
    batch_.AddSegment(pa, pb, pixels, colour, depth - depthBias);
}

void WorldPen::Billboard(engine::Vector3 centre, float radius, const Rgba& colour,
                         float depthBias) {
    const engine::Vector3 view = projector_.ToView(centre);
    if (view.z < projector_.nearPlane()) {
        return;
    }
    const float pixels = radius * projector_.PixelsPerUnit(view.z);
    batch_.AddDisc(projector_.ViewToPixels(view), pixels, pixels, colour, view.z - depthBias, 10);
}

void WorldPen::Emit(engine::Vector3 a, engine::Vector3 b, engine::Vector3 c, const Rgba& colour,
                    float depthBias) {
    std::vector<engine::Vector3> polygon{projector_.ToView(a), projector_.ToView(b),
                                         projector_.ToView(c)};
    const float depth = (polygon[0].z + polygon[1].z + polygon[2].z) / 3.0f;
    projector_.ClipToNearPlane(polygon);
    if (polygon.size() < 3) {
        return;
    }
    std::vector<SDL_FPoint> pixels;
    pixels.reserve(polygon.size());
    for (const engine::Vector3& point : polygon) {
        pixels.push_back(projector_.ViewToPixels(point));
    }
    batch_.AddConvex(pixels, colour, depth - depthBias);
}

}  // namespace shoal::frontend
