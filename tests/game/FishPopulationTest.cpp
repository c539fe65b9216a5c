/*
 * Tests how a lake is filled with fish, how caught ones return, and how the spawner pools its
 * catch models and splashes. LakeScene returns a builder that runs while the region loads and
 * leaves pointers to the pieces in the shared lake member; a restart runs a builder again and
 * replaces them. Purchases are kept in the preference store, which outlives the runtime, so tests
 * write it before the start or read it afterwards. A catch puts the fish into the respawner's
 * static pool, and fish leave it one by one at an interval that depends on the population and a
 * curve.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <limits>
#include <set>

#include "FishingBuilders.h"
#include "game/fishing/AgentAdder.h"
#include "game/fishing/FishRespawner.h"
#include "game/session/Money.h"

namespace shoal::game {
namespace {

using engine::AnimationCurve;
using engine::Vector3;

class FishPopulationTest : public testing::LakeFixture {
  protected:
    struct Lake {
        engine::SwimArea* area = nullptr;
        AgentAdder* adder = nullptr;
        FishRespawner* respawner = nullptr;
        FishSwim* brown = nullptr;
        FishSwim* clown = nullptr;
        FishSwim* dory = nullptr;
    };

    // Brown fish in every lake; clown and dory groups to buy.
    std::function<void(engine::Runtime&)> LakeScene(int brownCount, AnimationCurve curve) {
        // Runs later, when the scene loads, so the count and the curve are copied into the lambda,
        // while this gives access to the lake member it fills.
        return [this, brownCount, curve](engine::Runtime& rt) {
            lake.brown = &testing::MakeFishTemplate(rt, FishType::Brown, 5,
                                                    testing::MakeCatchModel(rt, FishType::Brown));
            lake.clown = &testing::MakeFishTemplate(rt, FishType::Clown, 8,
                                                    testing::MakeCatchModel(rt, FishType::Clown));
            lake.dory = &testing::MakeFishTemplate(rt, FishType::Dory, 13,
                                                   testing::MakeCatchModel(rt, FishType::Dory));
            // Ten, two and ten cells of size 2 span x and z from -10 to 10 and y from -4 to 0.
            lake.area = &testing::MakeSwimArea(rt, Vector3(-10, -4, -10), 2.0f, 10, 2, 10);
            engine::GameObject& root = rt.CreateObject("fish");
            lake.adder = &root.AddComponent<AgentAdder>();
            lake.adder->_swimArea = lake.area;
            lake.adder->_default = {{lake.brown->Agent(), brownCount}};
            // Groups are bought in this order. The store holds how many are bought, so 1 stands
            // for the clowns and 2 for clowns and dories.
            lake.adder->_agents = {{lake.clown->Agent(), 3}, {lake.dory->Agent(), 2}};
            lake.respawner = &root.AddComponent<FishRespawner>();
            lake.respawner->_agentAdder = lake.adder;
            lake.respawner->_swimArea = lake.area;
            lake.respawner->_speedReSpawnCurve = curve;
        };
    }

    // Looks under the swim area, where swimming fish are parented. Tests that catch several fish
    // take the list once, so their indices do not shift as fish leave.
    std::vector<FishSwim*> Swimming() const {
        return lake.area->gameObject().GetComponentsInChildren<FishSwim>();
    }

    Lake lake;
};

TEST_F(FishPopulationTest, RandomPositionsLieOnTheFourSideWallsOfTheArea) {
    StartRegion([](engine::Runtime&) {});
    // 5 x 3 x 4 cells of size 2 make an area of 10 by 6 by 8 units, measured from its corner.
    engine::SwimArea& area = testing::MakeSwimArea(*runtime, Vector3(10, -2, 5), 2.0f, 5, 3, 4);
    std::set<int> walls;
    for (int i = 0; i < 400; ++i) {
        const Vector3 p = FishRespawner::GetRandomPosition(area) - Vector3(10, -2, 5);
        ASSERT_GE(p.y, 0.0f);
        ASSERT_LE(p.y, 6.0f);
        ASSERT_TRUE(p.x >= 0.0f && p.x <= 10.0f && p.z >= 0.0f && p.z <= 8.0f);
        // Exact comparison works because the corner and the wall coordinates are small whole
        // numbers, which floats subtract without error. A point on a vertical edge counts for the
        // x wall, which is tested first.
        const int wall = p.x == 0.0f    ? 0
                         : p.x == 10.0f ? 1
                         : p.z == 0.0f  ? 2
                         : p.z == 8.0f  ? 3
                                        : -1;
        ASSERT_NE(wall, -1) << "inside the area, off the walls: " << p.x << " " << p.z;
        walls.insert(wall);
    }
    EXPECT_EQ(walls.size(), 4u);
}

TEST_F(FishPopulationTest, StartAddsTheDefaultAndTheSavedGroupsAndOpensTheirTypes) {
    prefs.SetInt("AgentPopulationLake1", 1);
    StartRegion(LakeScene(4, AnimationCurve::Constant(0, 1, 1)));
    // Four brown fish by default plus the saved group of three clowns.
    EXPECT_EQ(lake.adder->CountFish(), 7);
    EXPECT_EQ(Swimming().size(), 7u);
    EXPECT_EQ(lake.area->agentCount(), 7);
    EXPECT_TRUE(lake.brown->CanFishOpen());
    EXPECT_TRUE(lake.clown->CanFishOpen());
    EXPECT_FALSE(lake.dory->CanFishOpen());
    // The key is spelled out in full, so a change to its format, which would lose the opened types
    // of existing saves, fails here.
    EXPECT_EQ(
        prefs.GetInt(std::string(" kslfnsdkflnsdlfksdnlfkvsdflvfsflkn") + "skjnfjsClownLake1", 0),
        1);
    // Only one of the two groups is bought, so the dories are still for sale.
    EXPECT_TRUE(lake.adder->TryAdd());
}

TEST_F(FishPopulationTest, ASavedCountBelowZeroCountsAsNoneBoughtAndTheNextPurchaseAddsTheFirst) {
    prefs.SetInt("AgentPopulationLake1", -3);
    StartRegion(LakeScene(4, AnimationCurve::Constant(0, 1, 1)));
    EXPECT_EQ(lake.adder->CountFish(), 4);
    ASSERT_TRUE(lake.adder->TryAdd());
    EXPECT_EQ(&lake.adder->AddNext(), lake.clown);
    EXPECT_EQ(lake.adder->CountFish(), 7);
    // Counted up from zero, not from the saved -3, which would have given -2.
    EXPECT_EQ(prefs.GetInt("AgentPopulationLake1", -1), 1);
}

TEST_F(FishPopulationTest, BuyingEveryGroupEndsPurchasesAndARestartRecreatesThemAll) {
    StartRegion(LakeScene(4, AnimationCurve::Constant(0, 1, 1)));
    EXPECT_EQ(&lake.adder->AddNext(), lake.clown);
    EXPECT_EQ(&lake.adder->AddNext(), lake.dory);
    EXPECT_FALSE(lake.adder->TryAdd());
    // 4 brown + 3 clown + 2 dory.
    EXPECT_EQ(lake.adder->CountFish(), 9);
    EXPECT_TRUE(lake.dory->CanFishOpen());
    EXPECT_EQ(prefs.GetInt("AgentPopulationLake1", -1), 2);
    for (FishSwim* fish : Swimming()) {
        EXPECT_TRUE(lake.area->Contains(fish->transform().position()));
    }

    RestartRegion(LakeScene(4, AnimationCurve::Constant(0, 1, 1)));
    for (FishSwim* fish : Swimming()) {
        // Made on a side wall, one flocking step of swimming ago.
        const Vector3 p = fish->transform().position();
        // Distance to the nearest side wall. At x = 9.95, z = 3 the four distances are 19.95,
        // 0.05, 13 and 7, so the result is 0.05.
        const float toWall = std::min(std::min(std::abs(p.x + 10), std::abs(p.x - 10)),
                                      std::min(std::abs(p.z + 10), std::abs(p.z - 10)));
        EXPECT_LT(toWall, 0.1f);
    }
    EXPECT_EQ(lake.adder->CountFish(), 9);
    EXPECT_EQ(Swimming().size(), 9u);
    EXPECT_FALSE(lake.adder->TryAdd());
    EXPECT_EQ(prefs.GetInt("AgentPopulationLake1", -1), 2);
}

TEST_F(FishPopulationTest, ACatchPaysAndSendsTheFishToThePoolAndABoatLandingDoesNotPay) {
    // A curve of zero stops respawning, so no fish can leave the pool between the checks.
    StartRegion(LakeScene(4, AnimationCurve::Constant(0, 1, 0)));
    std::vector<FishSwim*> fish = Swimming();
    fish[0]->CatchFish();
    // StartRegion emptied the wallet, so this is exactly the brown fish's price.
    EXPECT_EQ(Money::Value(), 5.0f);
    EXPECT_EQ(FishRespawner::pool->Count(), 1);
    EXPECT_FALSE(fish[0]->gameObject().activeSelf());
    fish[1]->Dispose();
    // Dispose ends in the same pool as a catch but leaves the money at 5.
    EXPECT_EQ(Money::Value(), 5.0f);
    EXPECT_EQ(FishRespawner::pool->Count(), 2);
}

// The expected value is the respawn interval in seconds; infinity means that no fish comes back.
struct IntervalCase {
    const char* name;
    AnimationCurve curve;
    float expected;
};

class RespawnIntervalTest : public FishPopulationTest,
                            public ::testing::WithParamInterface<IntervalCase> {};

TEST_P(RespawnIntervalTest, FollowsTheMissingFractionThroughTheClampedCurve) {
    StartRegion(LakeScene(100, GetParam().curve));
    Swimming()[0]->CatchFish();  // one of 100 missing: m = 0.01
    // Despite its name, the field holds the length of the wait, computed anew at the catch.
    const float interval = lake.respawner->_currentTimeAfterSpawn;
    // Infinity needs its own check, since a tolerance scaled from it would be infinite too.
    if (std::isinf(GetParam().expected)) {
        EXPECT_TRUE(std::isinf(interval)) << interval;
    } else {
        EXPECT_NEAR(interval, GetParam().expected, GetParam().expected * 1e-4f);
    }
}

const float Infinite = std::numeric_limits<float>::infinity();

INSTANTIATE_TEST_SUITE_P(
    Curves, RespawnIntervalTest,
    ::testing::Values(
        IntervalCase{"Half", AnimationCurve::Constant(0, 1, 0.5f), 0.2f},
        IntervalCase{"RisingWithTheGap", AnimationCurve::Linear(0, 0, 1, 1), 10.0f},
        IntervalCase{"AboveOneCountsAsOne", AnimationCurve::Constant(0, 1, 2.0f), 0.1f},
        IntervalCase{"BelowZeroStops", AnimationCurve::Constant(0, 1, -1.0f), Infinite}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(FishPopulationTest, CaughtFishComeBackOneAtATimeEachAfterAFullInterval) {
    // Ten fish at 0.1 of the population per second: one second between respawns.
    StartRegion(LakeScene(10, AnimationCurve::Constant(0, 1, 1)));
    std::vector<FishSwim*> fish = Swimming();
    for (int i = 0; i < 3; ++i) {
        fish[static_cast<std::size_t>(i)]->CatchFish();
    }
    auto idleAfter = [this](float seconds) {
        // Adding half a frame rounds to the nearest count. A plain cast could turn 0.9 / 0.02 into
        // 44 if the float quotient falls just short of 45.
        Frames(static_cast<int>(seconds / frame + 0.5f));
        return FishRespawner::pool->Count();
    };
    EXPECT_EQ(idleAfter(0.9f), 3);
    EXPECT_EQ(idleAfter(0.2f), 2);  // 1.1 s
    EXPECT_EQ(idleAfter(0.7f), 2);  // 1.8 s: the clock restarted at the respawn
    EXPECT_EQ(idleAfter(0.4f), 1);  // 2.2 s
    // 3.2 s in all, past the third interval.
    EXPECT_EQ(idleAfter(1.0f), 0);
    EXPECT_EQ(Swimming().size(), 10u);
    EXPECT_EQ(lake.area->agentCount(), 10);
    for (FishSwim* back : Swimming()) {
        EXPECT_EQ(back->transform().parent(), &lake.area->transform());
    }
}

TEST_F(FishPopulationTest, AZeroRateKeepsCaughtFishUntilTheNextCatchRecomputesIt) {
    StartRegion(LakeScene(10, AnimationCurve::Constant(0, 1, 0)));
    std::vector<FishSwim*> fish = Swimming();
    fish[0]->CatchFish();
    // 5 s, five times the wait that a curve of 1 gives for ten fish.
    Frames(250);
    EXPECT_EQ(FishRespawner::pool->Count(), 1);
    // Changing the curve has no effect by itself; the interval is worked out at the next catch.
    lake.respawner->_speedReSpawnCurve = AnimationCurve::Constant(0, 1, 1);
    fish[1]->CatchFish();
    Frames(2);
    // Two were caught and one is back. The 5 s already waited exceed the new interval of 1 s, but
    // the clock restarts at that respawn, so the other fish has to wait a full second.
    EXPECT_EQ(FishRespawner::pool->Count(), 1) << "the waited time counts toward the new interval";
}

TEST_F(FishPopulationTest, TheSpawnerReusesCatchModelsPerKindAtTheirStartScale) {
    StartRegion(LakeScene(2, AnimationCurve::Constant(0, 1, 1)));
    FishSpawner& spawner = testing::MakeFishSpawner(*runtime);
    const engine::Quaternion zero(0.0f, 0.0f, 0.0f, 0.0f);
    FishModel& first = spawner.Spawn(*lake.brown, Vector3(1, 2, 3), zero);
    FishModel& second = spawner.Spawn(*lake.brown, Vector3(4, 5, 6), zero);
    // The first model has not been returned yet, so the second request cannot share it.
    EXPECT_NE(&first, &second);
    EXPECT_EQ(first.Type(), FishType::Brown);
    EXPECT_EQ(first.transform().parent(), &spawner.transform());
    EXPECT_EQ(second.transform().position(), Vector3(4, 5, 6));
    // Shrunk before its return, so the scale of 1 expected below shows that reuse resets it.
    first.transform().SetLocalScale(Vector3(0.1f));
    spawner.Return(*lake.brown, first);
    EXPECT_FALSE(first.gameObject().activeSelf());

    // An idle brown model is available at this point, yet it must not be handed out for a clown.
    FishModel& clown = spawner.Spawn(*lake.clown, Vector3(0), zero);
    EXPECT_NE(&clown, &first) << "another kind has its own pool";
    EXPECT_EQ(clown.Type(), FishType::Clown);
    FishModel& reused = spawner.Spawn(*lake.brown, Vector3(7, 8, 9), zero);
    EXPECT_EQ(&reused, &first);
    EXPECT_EQ(reused.transform().localScale(), Vector3(1.0f));
    EXPECT_EQ(reused.transform().position(), Vector3(7, 8, 9));
}

TEST_F(FishPopulationTest, ASplashPlaysAndGoesBackToItsPoolAfterItsDuration) {
    StartRegion([](engine::Runtime&) {});
    FishSpawner& spawner = testing::MakeFishSpawner(*runtime);
    spawner.SpawnParticle(Vector3(1, 0, 1));
    auto splashes = spawner.gameObject().GetComponentsInChildren<engine::ParticleEffect>(true);
    ASSERT_EQ(splashes.size(), 1u);
    EXPECT_TRUE(splashes[0]->isPlaying());
    EXPECT_EQ(splashes[0]->transform().position(), Vector3(1, 0, 1));
    Frames(20);  // 0.4 s of its 0.5 s
    EXPECT_TRUE(splashes[0]->gameObject().activeSelf());
    // 26 frames are 0.52 s, just past the duration.
    Frames(6);
    EXPECT_FALSE(splashes[0]->gameObject().activeSelf());
    spawner.SpawnParticle(Vector3(2, 0, 2));
    // Still one object, so the second splash reused the first; idle ones are included in the
    // search.
    EXPECT_EQ(spawner.gameObject().GetComponentsInChildren<engine::ParticleEffect>(true).size(),
              1u);
}

}  // namespace
}  // namespace shoal::game
