/*
 * Turns world shapes into entries of a frame's draw list by three routes. Solid shapes become
 * indexed vertices in the lit list, see-through ones become plain runs of three vertices in the
 * glow list, and repeated meshes become instance records grouped by mesh. The calls only append,
 * so shapes from many calls gather in the same lists.
 */
#include "frontend/WorldPen.h"

#include <algorithm>
#include <cmath>
#include <cstdint>

namespace shoal::frontend {
namespace {

glm::vec4 Vec(const Rgba& colour) {
    return {colour.r, colour.g, colour.b, colour.a};
}

// A copy shorter on screen than this share of the screen's height shows its mesh's distant
// shape: at 1920 pixels high, under 96 pixels long, where the finer body cannot be told apart.
constexpr float DistantShare = 0.05f;

// The share of the screen's height that a copy's length (its mesh is one unit long) spans.
float ShareOfScreen(const glm::mat4& viewProjection, const glm::mat4& model) {
    // The fourth column of the model is the copy's position, so this is its origin in clip space.
    // An origin level with or behind the eye yields 0, which counts as distant.
    const glm::vec4 clip = viewProjection * model[3];
    if (clip.w <= 0.0f) {
        return 0.0f;
    }
    // The view turns without scaling, so the y row's length is the projection's focal scale.
    const float focal =
        glm::length(glm::vec3(viewProjection[0][1], viewProjection[1][1], viewProjection[2][1]));
    // Clip space is 2 high, hence the half. A length of 1.6, a focal scale of 1.73 and a w of 30
    // give about 0.046, just under DistantShare.
    return glm::length(glm::vec3(model[2])) * focal / clip.w * 0.5f;
}

}  // namespace

void WorldPen::Triangle(engine::Vector3 a, engine::Vector3 b, engine::Vector3 c,
                        const Rgba& colour) {
    engine::Vector3 normal = glm::cross(b - a, c - a);
    const float length = glm::length(normal);
    // A triangle without area has no direction, so it gets an upward normal instead of a division
    // by zero.
    normal = length > 1e-9f ? normal / length : engine::Vector3(0.0f, 1.0f, 0.0f);
    for (const engine::Vector3& corner : {a, b, c}) {
        // The index is read before the push, so it names the vertex about to be added.
        list_.lit.indices.push_back(static_cast<std::uint32_t>(list_.lit.vertices.size()));
        list_.lit.vertices.push_back({corner, normal, Vec(colour)});
    }
}

void WorldPen::Glow(engine::Vector3 at, const Rgba& colour, glm::vec2 soft) {
    list_.glow.push_back({at, Vec(colour), soft});
}

void WorldPen::FlatTriangle(engine::Vector3 a, engine::Vector3 b, engine::Vector3 c,
                            const Rgba& colour) {
    Glow(a, colour, {0.0f, 0.0f});
    Glow(b, colour, {0.0f, 0.0f});
    Glow(c, colour, {0.0f, 0.0f});
}

void WorldPen::Mesh(const frontend::Mesh& mesh, const glm::mat4& model, const Rgba& tint,
                    float tailSwing) {
    const glm::mat3 turn = glm::mat3(model);
    // Normals turn with the inverse transpose; the meshes are scaled evenly, so the turn will do.
    auto place = [&](engine::Vector3 local) {
        // The bend is made in the mesh's own space, before `model` scales it. Squaring lets it
        // start without a kink: halfway along, a swing of 0.09 moves a corner by 0.0225.
        if (tailSwing != 0.0f && local.z < TailBendStart) {
            const float along = (TailBendStart - local.z) / TailBendLength;
            local.x += tailSwing * along * along;
        }
        return engine::Vector3(model * glm::vec4(local, 1.0f));
    };
    // The mesh counts its indices from 0, so they are shifted by the number of vertices already
    // listed.
    const auto first = static_cast<std::uint32_t>(list_.lit.vertices.size());
    for (const frontend::Mesh::Corner& corner : mesh.corners) {
        const glm::vec4 colour{corner.colour.r * tint.r, corner.colour.g * tint.g,
                               corner.colour.b * tint.b, corner.colour.a * tint.a};
        list_.lit.vertices.push_back(
            {place(corner.position), glm::normalize(turn * corner.normal), colour});
    }
    for (const std::uint32_t index : mesh.indices) {
        list_.lit.indices.push_back(first + index);
    }
}

// Batches are matched by the mesh's address, so equal meshes at two addresses get two batches. Use
// the result at once, as a later batch may move it.
MeshBatch& WorldPen::BatchOf(const frontend::Mesh& mesh) {
    auto batch = std::find_if(list_.meshes.begin(), list_.meshes.end(),
                              [&](const MeshBatch& each) { return each.mesh == &mesh; });
    if (batch != list_.meshes.end()) {
        return *batch;
    }
    return list_.meshes.emplace_back(MeshBatch{&mesh, {}});
}

void WorldPen::Instance(const frontend::Mesh& mesh, const glm::mat4& model, const Rgba& tint,
                        float tailSwing) {
    const bool distant =
        mesh.distant != nullptr && ShareOfScreen(list_.view.viewProjection, model) < DistantShare;
    BatchOf(distant ? *mesh.distant : mesh)
        .instances.push_back(
            {{glm::vec3(model[0]), glm::vec3(model[1]), glm::vec3(model[2]), glm::vec3(model[3])},
             Vec(tint),
             tailSwing});
}

void WorldPen::Segment(engine::Vector3 a, engine::Vector3 b, float width, const Rgba& colour) {
    const engine::Vector3 along = b - a;
    const engine::Vector3 toEye = eye_ - (a + b) * 0.5f;
    engine::Vector3 side = glm::cross(along, toEye);
    const float length = glm::length(side);
    // The cross product vanishes when the ends coincide or the ribbon points straight at the eye;
    // there is no side to widen towards.
    if (length < 1e-9f) {
        return;
    }
    side *= width * 0.5f / length;
    // Only the second soft value changes, from 1 to -1 across the width, so the ends stay hard.
    Glow(a + side, colour, {0.0f, 1.0f});
    Glow(b + side, colour, {0.0f, 1.0f});
    Glow(b - side, colour, {0.0f, -1.0f});
    Glow(a + side, colour, {0.0f, 1.0f});
    Glow(b - side, colour, {0.0f, -1.0f});
    Glow(a - side, colour, {0.0f, -1.0f});
}

void WorldPen::Billboard(engine::Vector3 centre, float radius, const Rgba& colour) {
    const engine::Vector3 r = right_ * radius;
    const engine::Vector3 u = up_ * radius;
    Glow(centre - r - u, colour, {-1.0f, -1.0f});
    Glow(centre + r - u, colour, {1.0f, -1.0f});
    Glow(centre + r + u, colour, {1.0f, 1.0f});
    Glow(centre - r - u, colour, {-1.0f, -1.0f});
    Glow(centre + r + u, colour, {1.0f, 1.0f});
    Glow(centre - r + u, colour, {-1.0f, 1.0f});
}

void WorldPen::Puddle(engine::Vector3 centre, float radius, const Rgba& colour) {
    // World axes replace the camera's here, so the disc does not turn with the view.
    const engine::Vector3 x{radius, 0.0f, 0.0f};
    const engine::Vector3 z{0.0f, 0.0f, radius};
    Glow(centre - x - z, colour, {-1.0f, -1.0f});
    Glow(centre + x - z, colour, {1.0f, -1.0f});
    Glow(centre + x + z, colour, {1.0f, 1.0f});
    Glow(centre - x - z, colour, {-1.0f, -1.0f});
    Glow(centre + x + z, colour, {1.0f, 1.0f});
    Glow(centre - x + z, colour, {-1.0f, 1.0f});
}

}  // namespace shoal::frontend
