#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <map>
#include <string>
#include <tuple>
#include <vector>

#include "frontend/Mesh.h"

namespace shoal::frontend {
namespace {

constexpr int BoatKinds = 5;

// What a player sees of a boat from the camera above: the colour that covers most of it seen
// from above, and how high it stands.
struct TopView {
    Rgba colour;
    float height = 0.0f;
};

TopView SeenFromAbove(const Mesh& mesh) {
    std::map<std::tuple<float, float, float>, float> area;
    TopView view;
    for (const Mesh::Triangle& triangle : mesh.triangles) {
        const engine::Vector3 n =
            glm::cross(triangle.b - triangle.a, triangle.c - triangle.a) * 0.5f;
        area[{triangle.colour.r, triangle.colour.g, triangle.colour.b}] += std::abs(n.y);
        for (const engine::Vector3& corner : {triangle.a, triangle.b, triangle.c}) {
            view.height = std::max(view.height, corner.y);
        }
    }
    float most = -1.0f;
    for (const auto& [colour, covered] : area) {
        if (covered > most) {
            most = covered;
            view.colour = {std::get<0>(colour), std::get<1>(colour), std::get<2>(colour), 1.0f};
        }
    }
    return view;
}

float Distance(const Rgba& a, const Rgba& b) {
    return std::sqrt((a.r - b.r) * (a.r - b.r) + (a.g - b.g) * (a.g - b.g) +
                     (a.b - b.b) * (a.b - b.b));
}

// Each boat level its own boat at a glance: another colour over most of it from above, or a
// clearly other height (a mast, funnels).
TEST(MeshTest, EveryBoatLevelLooksApartFromAbove) {
    std::vector<TopView> views;
    for (int level = 0; level < BoatKinds; ++level) {
        views.push_back(SeenFromAbove(BoatMesh(level)));
    }
    for (int a = 0; a < BoatKinds; ++a) {
        for (int b = a + 1; b < BoatKinds; ++b) {
            const float heights = std::max(views[a].height, views[b].height) /
                                  std::min(views[a].height, views[b].height);
            EXPECT_TRUE(Distance(views[a].colour, views[b].colour) > 0.25f || heights > 1.3f)
                << "levels " << a + 1 << " and " << b + 1 << " look alike";
        }
    }
}

// The renderer draws a mesh's shared corners by index: the same triangles, fewer corners.
TEST(MeshTest, SharedCornersDrawTheSameTriangles) {
    for (const Mesh& mesh : {FishMesh(game::FishType::Clown), BoatMesh(2), NetMesh()}) {
        ASSERT_EQ(mesh.indices.size(), mesh.triangles.size() * 3);
        for (std::size_t i = 0; i < mesh.triangles.size(); ++i) {
            const Mesh::Triangle& triangle = mesh.triangles[i];
            const engine::Vector3 places[3] = {triangle.a, triangle.b, triangle.c};
            for (std::size_t k = 0; k < 3; ++k) {
                const Mesh::Corner& corner = mesh.corners.at(mesh.indices[i * 3 + k]);
                EXPECT_EQ(corner.position, places[k]);
                EXPECT_EQ(corner.normal, triangle.normals[k]);
                EXPECT_EQ(Distance(corner.colour, triangle.colour), 0.0f);
            }
        }
    }
    const Mesh fish = FishMesh(game::FishType::Tune);
    EXPECT_LT(fish.corners.size(), fish.indices.size() / 3) << "a smooth body shares its corners";
}

}  // namespace
}  // namespace shoal::frontend
