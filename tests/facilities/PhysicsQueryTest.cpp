/*
 * Casts rays and swept spheres against spheres, boxes and water, and compares the hits with
 * distances worked out by geometry. The fixture's helpers place an object and add its collider,
 * and the tests then query through static Physics calls, so the runtime is never passed to them.
 * Most shapes sit on or near the y axis below a ray that starts at height 10, which makes an
 * expected distance simply 10 minus the height of the contact. The last test replaces hand-worked
 * numbers with a brute-force scan.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Runtime.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/LayerMask.h"
#include "engine/physics/Physics.h"
#include "engine/physics/SphereCollider.h"
#include "engine/physics/WaterPlane.h"

namespace shoal::engine {
namespace {

class PhysicsQueryTest : public ::testing::Test {
  protected:
    // The object gets its layer and position before the collider is added. The one test that moves
    // a collider afterwards syncs or steps before it casts again.
    SphereCollider& Sphere(Vector3 at, float radius, int layer = LayerMask::Default) {
        GameObject& object = runtime.CreateObject("sphere");
        object.SetLayer(layer);
        object.transform().SetPosition(at);
        auto& sphere = object.AddComponent<SphereCollider>();
        sphere.radius = radius;
        return sphere;
    }
    WaterPlane& Water(float height) {
        GameObject& object = runtime.CreateObject("water");
        object.SetLayer(LayerMask::Water);
        object.transform().SetPosition({0.0f, height, 0.0f});
        return object.AddComponent<WaterPlane>();
    }

    Runtime runtime;
    // Shared by many tests: a surface at height h on the y axis is met at distance 10 - h.
    const Ray down{Vector3(0.0f, 10.0f, 0.0f), Vector3(0.0f, -1.0f, 0.0f)};
};

TEST(LayerMaskTest, NamesAndIndicesRoundTripAndUnknownNamesAddNothing) {
    for (const char* name : {"Default", "Water", "Fish", "NotReflection", "UI"}) {
        int layer = LayerMask::NameToLayer(name);
        ASSERT_GE(layer, 0) << name;
        EXPECT_EQ(LayerMask::LayerToName(layer), name);
    }
    EXPECT_EQ(LayerMask::NameToLayer("water"), -1);
    EXPECT_EQ(LayerMask::NameToLayer(""), -1);
    // Layer 40 has no bit in a 32-bit mask, and an index out of range gives an empty name.
    EXPECT_EQ(LayerMask::LayerToName(40), "");
    // The unknown name must add no bit; using its index of -1 as a shift count would be undefined.
    EXPECT_EQ(LayerMask::GetMask({"Water", "Fish", "Nope"}),
              (1 << LayerMask::NameToLayer("Water")) | (1 << LayerMask::NameToLayer("Fish")));
}

TEST_F(PhysicsQueryTest, RaycastReportsTheNearestHitWithPointNormalDistanceAndObject) {
    SphereCollider& near = Sphere({0.0f, 4.0f, 0.0f}, 1.0f);
    Sphere({0.0f, 0.0f, 0.0f}, 1.0f);
    auto hit = Physics::Raycast(down);
    ASSERT_TRUE(hit);
    EXPECT_EQ(hit->collider, &near);
    EXPECT_EQ(hit->gameObject, &near.gameObject());
    // The nearer sphere's top is at 4 + 1 = 5, so the distance is 5, and the limit of 4.9 below
    // falls just short of it.
    EXPECT_NEAR(hit->distance, 5.0f, 1e-5f);
    EXPECT_NEAR(hit->point.y, 5.0f, 1e-5f);
    EXPECT_NEAR(hit->normal.y, 1.0f, 1e-5f);
    EXPECT_FALSE(Physics::Raycast(down, 4.9f)) << "beyond maxDistance";
}

TEST_F(PhysicsQueryTest, LayerMaskSkipsCollidersOnOtherLayers) {
    Sphere({0.0f, 4.0f, 0.0f}, 1.0f, LayerMask::Boat);
    SphereCollider& fish = Sphere({0.0f, 0.0f, 0.0f}, 1.0f, LayerMask::Fish);
    // The sphere on the Boat layer is closer and would win without the mask, so this shows that
    // filtering happens before the nearest hit is chosen.
    auto hit = Physics::Raycast(down, 100.0f, LayerMask::MaskOf(LayerMask::Fish));
    ASSERT_TRUE(hit);
    EXPECT_EQ(hit->collider, &fish);
    EXPECT_FALSE(Physics::Raycast(down, 100.0f, LayerMask::MaskOf(LayerMask::UI)));
}

TEST_F(PhysicsQueryTest, SweepOverWaterAndFishFirstTouchesTheWater) {
    Water(0.0f);
    Sphere({0.0f, -2.0f, 0.0f}, 0.5f, LayerMask::Fish);
    int mask = LayerMask::GetMask({"Water", "Fish"});
    // The fish would be touched with the centre at -2 + 0.5 + 0.5 = -1, a distance of 11. The
    // water stops the sweep earlier, at 9.5.
    auto hit = Physics::SphereCast(down, 0.5f, 10000.0f, mask);
    ASSERT_TRUE(hit);
    EXPECT_EQ(hit->gameObject->layer(), LayerMask::Water);
    EXPECT_NEAR(hit->distance, 9.5f, 1e-4f) << "the sphere's centre stops a radius above";
    EXPECT_NEAR(hit->point.y, 0.0f, 1e-5f);
    EXPECT_NEAR(hit->normal.y, 1.0f, 1e-5f);
}

TEST_F(PhysicsQueryTest, SweepFindsAFishBesideTheRayThatARayMisses) {
    SphereCollider& fish = Sphere({0.8f, 0.0f, 0.0f}, 0.5f, LayerMask::Fish);
    EXPECT_FALSE(Physics::Raycast(down));
    auto hit = Physics::SphereCast(down, 0.5f);
    ASSERT_TRUE(hit);
    EXPECT_EQ(hit->collider, &fish);
    // The sweep touches when the centres are 1 apart: sqrt(1 - 0.8^2) = 0.6 above the fish.
    EXPECT_NEAR(hit->distance, 10.0f - 0.6f, 1e-4f);
    // The reported point lies on the fish's surface, one fish radius from its centre, and is not
    // the centre of the swept sphere.
    EXPECT_NEAR(glm::length(hit->point - Vector3(0.8f, 0.0f, 0.0f)), 0.5f, 1e-4f);
}

TEST_F(PhysicsQueryTest, WaterAtSixtyDegreesIsHitWhereTheRayCrossesIt) {
    Water(0.0f);
    // The ray drops cos(60) = 0.5 for each unit travelled, so falling from height 7 takes 14
    // units.
    Vector3 direction(std::sin(60.0f * math::Deg2Rad), -std::cos(60.0f * math::Deg2Rad), 0.0f);
    auto hit = Physics::Raycast(Ray({0.0f, 7.0f, 0.0f}, direction), 1000.0f,
                                LayerMask::MaskOf(LayerMask::Water));
    ASSERT_TRUE(hit);
    EXPECT_NEAR(hit->distance, 14.0f, 1e-4f);
    EXPECT_NEAR(math::Angle(hit->normal, -direction), 60.0f, 1e-3f);
}

TEST_F(PhysicsQueryTest, RaysStartingInsideAColliderLeaveItWithoutAHit) {
    // The ray's origin is this sphere's centre, so the only surface crossing is on the way out,
    // and that must not be reported.
    Sphere({0.0f, 10.0f, 0.0f}, 2.0f);
    EXPECT_FALSE(Physics::Raycast(down));
    EXPECT_FALSE(Physics::SphereCast(down, 0.5f));
}

// A radius of 0 selects a ray; a positive one selects a sphere sweep. The box is a cube of side 2
// at the origin, so unturned its top is at height 1.
struct BoxCase {
    const char* name;
    float originX;
    Vector3 rotationDegrees;
    float radius;
    float expectedDistance;
    Vector3 expectedNormal;
};

class BoxCastTest : public PhysicsQueryTest, public ::testing::WithParamInterface<BoxCase> {};

TEST_P(BoxCastTest, CastsAgainstAnOrientedBox) {
    const BoxCase& c = GetParam();
    GameObject& object = runtime.CreateObject("box");
    object.transform().SetRotation(math::Euler(c.rotationDegrees));
    object.AddComponent<BoxCollider>().size = Vector3(2.0f);
    Ray ray({c.originX, 10.0f, 0.0f}, {0.0f, -1.0f, 0.0f});
    auto hit = c.radius > 0.0f ? Physics::SphereCast(ray, c.radius) : Physics::Raycast(ray);
    ASSERT_TRUE(hit);
    EXPECT_NEAR(hit->distance, c.expectedDistance, 1e-4f);
    EXPECT_NEAR(glm::length(hit->normal - c.expectedNormal), 0.0f, 1e-4f);
}

INSTANTIATE_TEST_SUITE_P(
    Boxes, BoxCastTest,
    ::testing::Values(
        BoxCase{"flat ray", 0.0f, {0, 0, 0}, 0.0f, 9.0f, {0, 1, 0}},
        // Turned 45 degrees about z the box stands on an edge; a ray just right of the top edge
        // meets the face whose normal is the box's own x axis, sqrt(2) - 0.1 above the centre.
        BoxCase{"turned ray",
                0.1f,
                {0, 0, 45},
                0.0f,
                10.0f - (std::sqrt(2.0f) - 0.1f),
                {0.70710677f, 0.70710677f, 0}},
        BoxCase{"flat sweep", 0.0f, {0, 0, 0}, 0.5f, 8.5f, {0, 1, 0}},
        // A sphere coming down on the top edge touches when its centre is a radius above it.
        BoxCase{"turned sweep", 0.0f, {0, 0, 45}, 0.5f, 10.0f - std::sqrt(2.0f) - 0.5f, {0, 1, 0}}),
    [](const auto& info) {
        // GoogleTest accepts only letters, digits and underscores in a parameter name, so "flat
        // ray" becomes "flat_ray". The names must also stay distinct from one another.
        std::string name = info.param.name;
        std::replace(name.begin(), name.end(), ' ', '_');
        return name;
    });

TEST_F(PhysicsQueryTest, SweepPastABoxCornerUsesTheRoundedCorner) {
    GameObject& object = runtime.CreateObject("box");
    object.AddComponent<BoxCollider>().size = Vector3(2.0f);
    // Passing 0.3 outside the corner column at x = z = 1: only the rounded edge can touch it.
    float offset = 1.0f + 0.3f;
    Ray ray({offset, 10.0f, 0.0f}, {0.0f, -1.0f, 0.0f});
    auto hit = Physics::SphereCast(ray, 0.5f);
    ASSERT_TRUE(hit);
    // The sphere's centre is 0.3 to the side of the edge and touches it at 0.5, so it stops
    // sqrt(0.25 - 0.09) = 0.4 above the top, at distance 8.6. A box merely grown by the radius
    // would give 8.5.
    float drop = std::sqrt(0.5f * 0.5f - 0.3f * 0.3f);
    EXPECT_NEAR(hit->distance, 10.0f - 1.0f - drop, 1e-4f);
    EXPECT_NEAR(hit->point.x, 1.0f, 1e-4f);
    EXPECT_NEAR(hit->point.y, 1.0f, 1e-4f);
    // At 0.51 from the side the sphere passes just beyond its own radius.
    EXPECT_FALSE(Physics::SphereCast(Ray({1.0f + 0.51f, 10.0f, 0.0f}, {0, -1, 0}), 0.5f));
}

TEST_F(PhysicsQueryTest, BoundedWaterIsMissedOutsideItsSize) {
    WaterPlane& water = Water(0.0f);
    water.bounded = true;
    // size is the full width, so the plane ends 2 from its centre, between the two rays at 1.9 and
    // 2.1.
    water.size = Vector2(4.0f, 4.0f);
    EXPECT_TRUE(Physics::Raycast(Ray({1.9f, 5.0f, 0.0f}, {0, -1, 0})));
    EXPECT_FALSE(Physics::Raycast(Ray({2.1f, 5.0f, 0.0f}, {0, -1, 0})));
}

TEST_F(PhysicsQueryTest, RaycastAllListsEveryHitNearestFirst) {
    // The colliders are created out of hit order, so the result has to be sorted. The ray also has
    // to pass through each hit to reach the next: tops at 6, 0 and -2 give 4, 10 and 12.
    Water(0.0f);
    Sphere({0.0f, -3.0f, 0.0f}, 1.0f);
    Sphere({0.0f, 5.0f, 0.0f}, 1.0f);
    auto hits = Physics::RaycastAll(down);
    ASSERT_EQ(hits.size(), 3u);
    EXPECT_NEAR(hits[0].distance, 4.0f, 1e-5f);
    EXPECT_NEAR(hits[1].distance, 10.0f, 1e-5f);
    EXPECT_NEAR(hits[2].distance, 12.0f, 1e-5f);
}

TEST_F(PhysicsQueryTest, DisabledCollidersLeaveAndMovedOnesAreSeenAfterASync) {
    SphereCollider& sphere = Sphere({0.0f, 0.0f, 0.0f}, 1.0f);
    ASSERT_TRUE(Physics::Raycast(down));
    // Disabling takes effect for the next query with no sync in between, unlike the moves below.
    sphere.SetEnabled(false);
    EXPECT_FALSE(Physics::Raycast(down));
    sphere.SetEnabled(true);
    sphere.transform().SetPosition({5.0f, 0.0f, 0.0f});
    Physics::SyncTransforms();
    EXPECT_FALSE(Physics::Raycast(down));
    sphere.transform().SetPosition({0.0f, 0.0f, 0.0f});
    runtime.Step(0.02f);  // a physics step and a frame: colliders are synced again
    EXPECT_TRUE(Physics::Raycast(down));
}

// Many colliders, few along the ray: every ray finds the same first hit as a plain scan would.
TEST_F(PhysicsQueryTest, BroadPhaseAgreesWithAScanOverAGridOfSpheres) {
    std::vector<SphereCollider*> spheres;
    for (int x = 0; x < 20; ++x) {
        for (int z = 0; z < 20; ++z) {
            // The remainder is taken on integers before the scaling, so heights run from 0 to 2 in
            // steps of 0.5. For x = 2, z = 1, 17 % 5 = 2 gives 1.
            spheres.push_back(&Sphere({x * 2.0f, (x * 7 + z * 3) % 5 * 0.5f, z * 2.0f}, 0.6f));
        }
    }
    for (int i = 0; i < 50; ++i) {
        Ray ray({i * 0.77f, 20.0f, i * 0.61f}, {0.05f * (i % 3), -1.0f, 0.03f});
        SphereCollider* nearest = nullptr;
        double best = 1e30;
        for (SphereCollider* sphere : spheres) {
            glm::dvec3 m = glm::dvec3(ray.origin) - glm::dvec3(sphere->transform().position());
            glm::dvec3 d(ray.direction);
            double b = glm::dot(m, d);
            // Half-b form of the ray and sphere quadratic, where 0.36 is the squared radius 0.6.
            // The scan works in double precision so that it can serve as the reference.
            double disc = b * b - glm::dot(d, d) * (glm::dot(m, m) - 0.36);
            // The smaller root is the entry point. Clamping keeps the square root defined for a
            // miss, which the disc test below then rejects, while t >= 0 drops spheres behind the
            // origin.
            double t = (-b - std::sqrt(std::max(disc, 0.0))) / glm::dot(d, d);
            if (disc >= 0.0 && t >= 0.0 && t < best) {
                best = t;
                nearest = sphere;
            }
        }
        auto hit = Physics::Raycast(ray);
        if (nearest == nullptr) {
            EXPECT_FALSE(hit) << i;
        } else {
            ASSERT_TRUE(hit) << i;
            EXPECT_EQ(hit->collider, nearest) << i;
            // Grazing hits lose digits in single precision.
            EXPECT_NEAR(hit->distance, best, 2e-3) << i;
        }
    }
}

}  // namespace
}  // namespace shoal::engine
