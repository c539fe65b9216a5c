#pragma once

#include <cstdint>
#include <memory>
#include <span>
#include <vector>

#include "engine/core/Math.h"
#include "frontend/DrawList.h"
#include "frontend/Palette.h"
#include "game/fishing/FishType.h"

namespace shoal::frontend {

// A swimming fish bends behind this line along its length (the middle of the body), most at the
// tail, this far behind the line.
inline constexpr float TailBendStart = 0.1f;
inline constexpr float TailBendLength = 0.65f;

// A low-poly shape in its own space (+z forward, +y up, one unit about its length), one colour
// per triangle, shaded smoothly across the edges that `Smooth` finds gentle. Change it through
// its methods only: they give it a new `stamp`, which tells the GPU's copy of it is stale.
struct Mesh {
    struct Triangle {
        engine::Vector3 a;
        engine::Vector3 b;
        engine::Vector3 c;
        Rgba colour;
        engine::Vector3 normals[3]{};
    };
    std::vector<Triangle> triangles;
    // The triangles' corners, each kept once however many triangles share it (same place,
    // normal and colour), and three indices into them per triangle; `Smooth` fills them.
    struct Corner {
        engine::Vector3 position;
        engine::Vector3 normal;
        Rgba colour;
    };
    std::vector<Corner> corners;
    std::vector<std::uint32_t> indices;
    // The same shape with fewer corners, for copies too small on screen to show more; none
    // where the mesh has no such shape.
    std::shared_ptr<const Mesh> distant;

    Mesh() = default;
    // A copy may be changed apart from its original, so it is a mesh of its own.
    Mesh(const Mesh& other)
        : triangles(other.triangles),
          corners(other.corners),
          indices(other.indices),
          distant(other.distant) {}
    Mesh& operator=(const Mesh& other);
    Mesh(Mesh&& other) noexcept;
    Mesh& operator=(Mesh&& other) noexcept;
    ~Mesh() = default;

    void Add(engine::Vector3 a, engine::Vector3 b, engine::Vector3 c, const Rgba& colour) {
        triangles.push_back({a, b, c, colour});
        stamp_ = NewStamp();
    }
    void AddQuad(engine::Vector3 a, engine::Vector3 b, engine::Vector3 c, engine::Vector3 d,
                 const Rgba& colour) {
        Add(a, b, c, colour);
        Add(a, c, d, colour);
    }
    // An axis-aligned box between two corners.
    void AddBox(engine::Vector3 min, engine::Vector3 max, const Rgba& sides, const Rgba& top);
    // Gives each corner the mean normal of the triangles of its colour that meet there at less
    // than `creaseDegrees`; sharper edges stay sharp. Then shares the corners that came out the
    // same. The mesh is ready to draw after it.
    void Smooth(float creaseDegrees = 50.0f);

    // Unique to this mesh as it is now, across every mesh of the process.
    std::uint64_t stamp() const { return stamp_; }

  private:
    static std::uint64_t NewStamp();
    void ShareCorners();

    std::uint64_t stamp_ = NewStamp();
};

// A boat of a level, each level its own kind of boat: a rowing boat with oars, a motor launch, a
// sailing boat, a trawler with its wheelhouse and boom, a steamer with funnels; the ones after
// that are steamers of their own colours.
Mesh BoatMesh(int level);
// Where the boat of a level lets out smoke (a steamer's funnel tops), in its own space.
std::span<const engine::Vector3> SmokeOutlets(int level);
// A fish of its kind's shape and colours: a round body darker on the back, a forked tail, fins
// and eyes; the tail half bends when the fish swims. Its distant shape has a coarser body and
// eyes without whites.
Mesh FishMesh(game::FishType type);
// A net: a ring-shaped rim with a bag hanging below it, one unit across.
Mesh NetMesh();

}  // namespace shoal::frontend
