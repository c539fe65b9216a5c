#pragma once

#include <glm/mat4x4.hpp>
#include <glm/vec2.hpp>
#include <glm/vec3.hpp>
#include <glm/vec4.hpp>

#include <cstdint>
#include <vector>

namespace shoal::frontend {

struct Mesh;

// The glyph atlas is one square texture of one channel; the texels round (1, 1) are always full,
// so plain shapes read it too and the whole screen is one draw.
inline constexpr int AtlasSide = 2048;
inline constexpr glm::vec2 AtlasWhite{1.5f / AtlasSide, 1.5f / AtlasSide};

// A corner of a lit, smooth-shaded surface, in world space (in its own space for a mesh the GPU
// keeps). Lit surfaces are opaque: the colour's alpha is how glossy the surface is (1 painted and
// shiny, near 0 matte like earth).
struct LitVertex {
    glm::vec3 position;
    glm::vec3 normal;
    glm::vec4 colour;
};

// Lit surfaces as corners and the triangles that join them (three indices each), so a corner
// that triangles share is shaded once.
struct LitMesh {
    std::vector<LitVertex> vertices;
    std::vector<std::uint32_t> indices;

    bool empty() const { return indices.empty(); }
    void Clear() {
        vertices.clear();
        indices.clear();
    }
};

// A corner of a see-through world shape (water marks, lanes, particles). `soft` runs from the
// shape's middle (0) to its rim (length 1), where the shape fades out.
struct GlowVertex {
    glm::vec3 position;
    glm::vec4 colour;
    glm::vec2 soft;
};

// A corner of a screen shape, in pixels from the top-left. `uv` reads the glyph atlas (its white
// corner for plain shapes). A rounded rectangle is one quad: `local` is the corner's place from
// the rectangle's middle and `shape` holds its half width, half height, corner radius and the
// width of its soft edge; a `shape` of zeros draws the triangle as it is.
struct ScreenVertex {
    glm::vec2 position;
    glm::vec2 uv;
    glm::vec4 colour;
    glm::vec2 local;
    glm::vec4 shape;
};

// One placed copy of a mesh: the columns of its model matrix (scale, rotation, position), its
// tint, and how far its tail swings sideways (a fish's beat).
struct MeshInstance {
    glm::vec3 model[4];
    glm::vec4 tint;
    float tailSwing;
};

// The copies of one mesh in a frame, drawn together. The mesh must live, unchanged, until the
// frame is drawn.
struct MeshBatch {
    const Mesh* mesh = nullptr;
    std::vector<MeshInstance> instances;
};

// The lake's surface: an animated sheet out to the horizon, shallow and light toward the shore
// ellipse round `centre`.
struct WaterLook {
    bool visible = false;
    glm::vec3 centre{0.0f};
    glm::vec2 shoreRadii{30.0f, 30.0f};
    glm::vec4 shallow{0.2f, 0.7f, 0.8f, 1.0f};
    glm::vec4 deep{0.04f, 0.3f, 0.58f, 1.0f};
    float waveHeight = 0.08f;
};

// The camera and the light and air of the scene.
struct WorldView {
    bool visible = false;
    glm::mat4 viewProjection{1.0f};
    glm::vec3 eye{0.0f};
    glm::vec3 sun{0.0f, 1.0f, 0.0f};
    glm::vec4 skyTop{0.36f, 0.62f, 0.92f, 1.0f};
    glm::vec4 skyHorizon{0.70f, 0.84f, 0.96f, 1.0f};
    glm::vec4 fog{0.70f, 0.84f, 0.96f, 1.0f};
    float fogStart = 40.0f;
    float fogEnd = 220.0f;
    float time = 0.0f;
};

// Everything one frame shows, in the order it is drawn: sky, lit meshes and scenery, water,
// see-through world shapes, then the screen (world texts and the UI) over it all.
struct DrawList {
    WorldView view;
    WaterLook water;
    glm::vec4 clear{0.04f, 0.30f, 0.58f, 1.0f};
    LitMesh lit;
    std::vector<MeshBatch> meshes;
    std::vector<GlowVertex> glow;
    std::vector<ScreenVertex> screen;
    // The lake's still scenery (land, islands, plants), lit like the meshes. It is built once per
    // scene, so the renderer uploads it again only when `sceneryRevision` changes.
    const LitMesh* scenery = nullptr;
    std::uint64_t sceneryRevision = 0;

    // Keeps every list's storage for the next frame, so composing a frame need not allocate.
    // The batches of the meshes the last frame drew stay, empty, for the next frame's copies.
    void Clear() {
        view = {};
        water = {};
        scenery = nullptr;
        lit.Clear();
        std::erase_if(meshes, [](const MeshBatch& batch) { return batch.instances.empty(); });
        for (MeshBatch& batch : meshes) {
            batch.instances.clear();
        }
        glow.clear();
        screen.clear();
    }
};

}  // namespace shoal::frontend
