/*
 * Checks how copies of one mesh are recorded and drawn. The first tests need no graphics: they
 * compare the stamps that tell one state of a mesh from another, and the shape a pen chooses for a
 * given distance. The tests on the offscreen fixture record into a DrawList through a WorldPen,
 * render it to a small square picture and count the pixels in which two pictures differ. Where no
 * offscreen context can be made, those tests are skipped.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <optional>
#include <ostream>
#include <string>
#include <vector>

#include <glm/gtc/matrix_transform.hpp>

#include "frontend/DrawList.h"
#include "frontend/GlyphAtlas.h"
#include "frontend/Mesh.h"
#include "frontend/WorldPen.h"
#include "frontend/gl/GlRenderer.h"
#include "frontend/gl/OffscreenContext.h"
#include "tests/support/CaseName.h"

namespace shoal::frontend {
namespace {

TEST(MeshStampTest, AChangedOrCopiedMeshIsNoLongerTheMeshTheGpuKept) {
    Mesh mesh = FishMesh(game::FishType::Clown);
    const std::uint64_t kept = mesh.stamp();
    Mesh copy = mesh;
    // The copy has the same corners but needs its own stamp: either mesh may change later, and a
    // shared stamp would then stand for two shapes.
    EXPECT_NE(copy.stamp(), kept);
    mesh.Add({0.0f, 0.0f, 0.0f}, {1.0f, 0.0f, 0.0f}, {0.0f, 1.0f, 0.0f},
             Rgba{0.95f, 0.9f, 0.8f, 1.0f});
    EXPECT_NE(mesh.stamp(), kept);
    const std::uint64_t added = mesh.stamp();
    mesh.Smooth();
    EXPECT_NE(mesh.stamp(), added);
    // A mesh moved into another place is the same mesh; what is left behind is not.
    const std::uint64_t smoothed = mesh.stamp();
    Mesh moved = std::move(mesh);
    EXPECT_EQ(moved.stamp(), smoothed);
    // The moved-from mesh is read on purpose. If it kept the stamp, whatever is built in it next
    // would pass for the mesh that moved away.
    EXPECT_NE(mesh.stamp(), smoothed);
}

struct Distance {
    std::string name;
    float metres;
    bool distantShape;
};

// GoogleTest finds this by the argument's namespace and prints the name rather than the raw bytes
// of the struct.
void PrintTo(const Distance& distance, std::ostream* out) {
    *out << distance.name;
}

class DistantShapeTest : public ::testing::TestWithParam<Distance> {};

// The game's camera: 60 degrees high, a fish 1.6 long seen from the given distance.
TEST_P(DistantShapeTest, AFishSmallOnScreenShowsItsCoarserShape) {
    const Mesh fish = FishMesh(game::FishType::Sword);
    // Both conditions are asserted, not just expected: the next line reads through this pointer,
    // and the test proves nothing unless the two shapes differ.
    ASSERT_NE(fish.distant, nullptr);
    ASSERT_LT(fish.distant->corners.size(), fish.corners.size());
    DrawList list;
    const glm::vec3 eye{0.0f, GetParam().metres, 0.0f};
    // The eye looks straight down the y axis, so the up direction must be another axis; with y as
    // up, lookAt would have no defined sideways direction.
    list.view.viewProjection = glm::perspective(glm::radians(60.0f), 9.0f / 16.0f, 0.3f, 500.0f) *
                               glm::lookAt(eye, glm::vec3(0.0f), glm::vec3(0.0f, 0.0f, -1.0f));
    WorldPen pen(list, eye, {1.0f, 0.0f, 0.0f}, {0.0f, 0.0f, -1.0f});
    // The screen spans 2 * tan(30 degrees) * distance, about 1.155 * distance. At 26 the fish
    // takes 1.6 / 30.0 = 0.053 of the height and at 30 it takes 1.6 / 34.6 = 0.046, one on each
    // side of 0.05.
    pen.Instance(fish, glm::scale(glm::mat4(1.0f), glm::vec3(1.6f)), {1.0f, 1.0f, 1.0f, 1.0f});
    ASSERT_EQ(list.meshes.size(), 1u);
    // The list keeps the address of the mesh, not a copy, so the test can compare pointers and the
    // mesh must outlive the list.
    EXPECT_EQ(list.meshes[0].mesh, GetParam().distantShape ? fish.distant.get() : &fish);
}

// 1.6 long at 0.05 of the screen's height: 27.7 metres away.
INSTANTIATE_TEST_SUITE_P(Distances, DistantShapeTest,
                         ::testing::Values(Distance{"close", 5.0f, false},
                                           Distance{"just nearer than the line", 26.0f, false},
                                           Distance{"just farther than the line", 30.0f, true},
                                           Distance{"far", 120.0f, true}),
                         [](const ::testing::TestParamInfo<Distance>& info) {
                             return shoal::testing::CaseName(info.param.name);
                         });

constexpr int Side = 160;
constexpr int ChannelTolerance = 8;

// A small scene drawn offscreen: the camera a few units off a shape at the origin.
class MeshCopiesTest : public ::testing::Test {
  protected:
    void SetUp() override {
        // The context comes first because the renderer's OpenGL calls need one. A throw from
        // either becomes a skip, and the test body then does not run, so Draw can rely on both
        // being set.
        try {
            context_.emplace();
            renderer_.emplace();
        } catch (const std::exception& error) {
            GTEST_SKIP() << "no OpenGL ES 3.0 without a display: " << error.what();
        }
    }

    DrawList View() const {
        // Holds the view but no meshes; drawn as it is, it gives the bare sky.
        DrawList list;
        list.view.visible = true;
        list.view.eye = eye_;
        list.view.viewProjection = glm::perspective(glm::radians(40.0f), 1.0f, 0.1f, 100.0f) *
                                   glm::lookAt(eye_, glm::vec3(0.0f), glm::vec3(0.0f, 1.0f, 0.0f));
        list.view.sun = glm::normalize(glm::vec3(-0.45f, 1.0f, -0.35f));
        return list;
    }

    WorldPen PenFor(DrawList& list) const {
        return WorldPen(list, eye_, {1.0f, 0.0f, 0.0f}, {0.0f, 1.0f, 0.0f});
    }

    std::vector<std::uint8_t> Draw(const DrawList& list) {
        // The pixels return in a vector of their own, so a picture can still be compared after
        // later draws.
        const unsigned target = renderer_->PictureTarget(Side, Side);
        renderer_->Render(list, atlas_, Side, Side, {Side, Side}, target);
        return renderer_->ReadPixels(target, Side, Side);
    }

    // Pixels whose channels differ by more than a rounding step or two.
    static int Differing(const std::vector<std::uint8_t>& a, const std::vector<std::uint8_t>& b) {
        int differing = 0;
        // Four bytes a pixel, alpha left out. The largest channel difference decides: red 100
        // against 108 counts as equal, 100 against 109 as different. Both pictures must have the
        // same size.
        for (std::size_t i = 0; i < a.size(); i += 4) {
            int most = 0;
            for (std::size_t c = 0; c < 3; ++c) {
                most = std::max(most, std::abs(int(a[i + c]) - int(b[i + c])));
            }
            differing += most > ChannelTolerance ? 1 : 0;
        }
        return differing;
    }

    const glm::vec3 eye_{0.6f, 2.2f, 1.4f};
    // Declared before the renderer, so the renderer is destroyed while its context still exists.
    std::optional<gl::OffscreenContext> context_;
    GlyphAtlas atlas_{std::nullopt};
    std::optional<gl::GlRenderer> renderer_;
};

struct Placement {
    std::string name;
    glm::mat4 model;
    float tailSwing;
};

void PrintTo(const Placement& placement, std::ostream* out) {
    *out << placement.name;
}

// The parameter is added here and not in MeshCopiesTest, so plain TEST_F cases can use the same
// fixture.
class MeshCopyPlacementTest : public MeshCopiesTest,
                              public ::testing::WithParamInterface<Placement> {};

TEST_P(MeshCopyPlacementTest, TheGpuPlacesACopyAsTheCornersPlacedHereWouldBe) {
    const Mesh fish = FishMesh(game::FishType::Tune);
    const Rgba tint{0.9f, 1.0f, 0.8f, 1.0f};
    DrawList placedHere = View();
    PenFor(placedHere).Mesh(fish, GetParam().model, tint, GetParam().tailSwing);
    DrawList copied = View();
    PenFor(copied).Instance(fish, GetParam().model, tint, GetParam().tailSwing);

    const auto expected = Draw(placedHere);
    const auto drawn = Draw(copied);
    // The sky is the guard against an empty success: two pictures without a fish would also match.
    // Of 25600 pixels more than 1280 must differ from the sky, while the two fish may differ in 25
    // at most.
    const auto sky = Draw(View());
    // The fish covers a good part of the picture, and its copy the same pixels in its colours.
    ASSERT_GT(Differing(expected, sky), Side * Side / 20);
    EXPECT_LE(Differing(drawn, expected), Side * Side / 1000);
}

// A corner is scaled first, then turned about y, then moved. With -60 degrees, scale 1.2 and {0.2,
// 0, -0.1}, the point (1, 0, 0) becomes (1.2, 0, 0), then (0.6, 0, 1.04), then (0.8, 0, 0.94).
glm::mat4 Turned(float degrees, float scale, glm::vec3 at) {
    glm::mat4 model = glm::translate(glm::mat4(1.0f), at);
    model = glm::rotate(model, glm::radians(degrees), glm::vec3(0.0f, 1.0f, 0.0f));
    return glm::scale(model, glm::vec3(scale));
}

INSTANTIATE_TEST_SUITE_P(
    Placements, MeshCopyPlacementTest,
    ::testing::Values(Placement{"still", Turned(0.0f, 1.6f, {}), 0.0f},
                      Placement{"tail to the left", Turned(30.0f, 1.6f, {}), 0.09f},
                      Placement{"tail to the right", Turned(-60.0f, 1.2f, {0.2f, 0.0f, -0.1f}),
                                -0.09f}),
    [](const ::testing::TestParamInfo<Placement>& info) {
        return shoal::testing::CaseName(info.param.name);
    });

TEST_F(MeshCopiesTest, CopiesOfOneMeshAreOneDrawAndAChangedMeshIsDrawnAsItIsNow) {
    Mesh boat = BoatMesh(2);
    DrawList list = View();
    WorldPen pen = PenFor(list);
    // Five rows of eight: i = 13 is column 5 of row 1, so it stands at x = 0.05, z = 0.1, turned
    // by 117 degrees.
    for (int i = 0; i < 40; ++i) {
        pen.Instance(boat, Turned(9.0f * i, 0.3f, {0.05f * (i % 8) - 0.2f, 0.0f, 0.1f * (i / 8)}),
                     {1.0f, 1.0f, 1.0f, 1.0f});
    }
    const auto before = Draw(list);
    EXPECT_EQ(renderer_->drawCalls(), 2) << "the sky, then every boat in one draw";

    // A sail over the boats, added to the mesh the GPU already keeps.
    boat.Add({-0.6f, 0.3f, 0.0f}, {0.6f, 0.3f, 0.0f}, {0.0f, 1.4f, 0.0f},
             Rgba{0.95f, 0.9f, 0.8f, 1.0f});
    boat.Smooth();
    // The list is not recorded again. It still points at the boat, so the sail shows only if the
    // renderer notices the new stamp and replaces the corners it kept.
    const auto after = Draw(list);
    EXPECT_GT(Differing(after, before), Side * Side / 50);
}

}  // namespace
}  // namespace shoal::frontend
