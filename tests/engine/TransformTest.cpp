/*
 * Checks a three-level chain of transforms, root to middle to leaf, against world matrices
 * multiplied out with GLM. SetUp gives each test the same moved, turned and scaled chain. Expected
 * placements are computed from the local values the transforms report or from hand-picked points,
 * and the later tests then change ancestors, world values or parents and read the leaf again.
 */
#include <gtest/gtest.h>

#include <glm/gtc/matrix_transform.hpp>

#include "engine/core/Runtime.h"

namespace shoal::engine {
namespace {

// A point is scaled first, then rotated, then translated, because GLM applies the rightmost matrix
// first. Column 3 of a product of these matrices is therefore the world position.
glm::mat4 LocalMatrix(const Transform& t) {
    return glm::translate(glm::mat4(1.0f), t.localPosition()) * glm::mat4_cast(t.localRotation()) *
           glm::scale(glm::mat4(1.0f), t.localScale());
}

void ExpectNear(Vector3 actual, Vector3 expected) {
    EXPECT_NEAR(actual.x, expected.x, 1e-4f);
    EXPECT_NEAR(actual.y, expected.y, 1e-4f);
    EXPECT_NEAR(actual.z, expected.z, 1e-4f);
}

class TransformTest : public ::testing::Test {
  protected:
    Runtime runtime;
    Transform& root = runtime.CreateObject("root").transform();
    Transform& middle = runtime.CreateObject("middle", &root).transform();
    Transform& leaf = runtime.CreateObject("leaf", &middle).transform();

    void SetUp() override {
        root.SetLocalPosition({10, 0, -3});
        root.SetLocalRotation(math::Euler(0, 90, 0));
        root.SetLocalScale({2, 2, 2});
        middle.SetLocalPosition({1, 2, 3});
        middle.SetLocalRotation(math::Euler(30, 0, 10));
        middle.SetLocalScale({1, 0.5f, 1});
        leaf.SetLocalPosition({0, 1, 4});
    }
};

TEST_F(TransformTest, WorldPlacementComposesTheWholeChain) {
    glm::mat4 world = LocalMatrix(root) * LocalMatrix(middle) * LocalMatrix(leaf);
    ExpectNear(leaf.position(), Vector3(world[3]));
    ExpectNear(leaf.TransformPoint({1, 0, 0}), Vector3(world * glm::vec4(1, 0, 0, 1)));
    ExpectNear(leaf.InverseTransformPoint(leaf.TransformPoint({0.5f, -2, 7})), {0.5f, -2, 7});
    ExpectNear(leaf.forward(), glm::normalize(Vector3(world * glm::vec4(0, 0, 1, 0))));
}

TEST_F(TransformTest, AChildFollowsEveryMoveOfAnAncestorAfterItWasRead) {
    // This read comes before the move on purpose: a world position cached here and not refreshed
    // would fail the next check.
    Vector3 before = leaf.position();
    root.SetLocalPosition(root.localPosition() + Vector3(0, 5, 0));
    ExpectNear(leaf.position(), before + Vector3(0, 5, 0));
    middle.SetLocalScale({1, 1, 1});
    glm::mat4 world = LocalMatrix(root) * LocalMatrix(middle) * LocalMatrix(leaf);
    ExpectNear(leaf.position(), Vector3(world[3]));
    Transform& other = runtime.CreateObject("other").transform();
    other.SetLocalPosition({100, 0, 0});
    // With false the leaf keeps its local (0, 1, 4) and takes it under the new parent, giving
    // (100, 1, 4); the half turn about y then flips z to -4.
    leaf.SetParent(&other, false);
    ExpectNear(leaf.position(), Vector3(100, 1, 4));
    other.SetLocalRotation(math::Euler(0, 180, 0));
    ExpectNear(leaf.position(), Vector3(100, 1, -4));
}

TEST_F(TransformTest, SettingWorldValuesUnderAParentKeepsThemInTheWorld) {
    leaf.SetPosition({3, 3, 3});
    leaf.SetRotation(math::Euler(0, 45, 0));
    ExpectNear(leaf.position(), {3, 3, 3});
    ExpectNear(leaf.forward(), math::Euler(0, 45, 0) * axis::Forward);
}

TEST_F(TransformTest, ReparentingKeepsOrResetsTheWorldPlacement) {
    Vector3 before = leaf.position();
    leaf.SetParent(&root, true);
    ExpectNear(leaf.position(), before);
    Vector3 local = leaf.localPosition();
    leaf.SetParent(nullptr, false);
    ExpectNear(leaf.position(), local);
    // middle is still a child of root here, so this call would close a loop in the hierarchy.
    EXPECT_THROW(root.SetParent(&middle), std::invalid_argument);
}

}  // namespace
}  // namespace shoal::engine
