#pragma once

#include <vector>

#include "engine/core/Math.h"
#include "frontend/Palette.h"
#include "game/fishing/FishType.h"

namespace shoal::frontend {

// A low-poly shape in its own space (+z forward, +y up, one unit about its length), flat-shaded
// per triangle.
struct Mesh {
    struct Triangle {
        engine::Vector3 a;
        engine::Vector3 b;
        engine::Vector3 c;
        Rgba colour;
    };
    std::vector<Triangle> triangles;

    void Add(engine::Vector3 a, engine::Vector3 b, engine::Vector3 c, const Rgba& colour) {
        triangles.push_back({a, b, c, colour});
    }
    void AddQuad(engine::Vector3 a, engine::Vector3 b, engine::Vector3 c, engine::Vector3 d,
                 const Rgba& colour) {
        Add(a, b, c, colour);
        Add(a, c, d, colour);
    }
    // An axis-aligned box between two corners.
    void AddBox(engine::Vector3 min, engine::Vector3 max, const Rgba& sides, const Rgba& top);
};

// A boat of a level: a hull with a pointed bow, a deck and a cabin that grows with the level.
Mesh BoatMesh(int level);
// A fish seen from above and the side: body, belly, tail and a dorsal fin.
Mesh FishMesh(game::FishType type);
// A net: a ring-shaped rim with a bag hanging below it, one unit across.
Mesh NetMesh();

}  // namespace shoal::frontend
