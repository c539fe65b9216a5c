/*
 * Follows the tutorial's fish from their creation to the catch that clears them all. Each test
 * first calls ReachTheTutorialFish, which starts the tutorial, taps the seller and steps one
 * frame; the checks then compare the fishing step's own lists with the shared respawn pool and the
 * money.
 */
#include <gtest/gtest.h>

#include "StudyBuilders.h"
#include "engine/core/Transform.h"
#include "engine/flocking/FlockAgent.h"
#include "game/session/Money.h"

namespace shoal::game {
namespace {

class StudyFishingTest : public testing::TutorialTest {
  protected:
    // Through the purchase hint to the tutorial fish.
    void ReachTheTutorialFish(int count) {
        StartWithTutorial(count);
        tutorial.seller->OnPointerClick();
        Frames(1);
    }
    int ActiveTutorialFish() const {
        int active = 0;
        // The list keeps its fish after a catch, so the same fish can be counted again once the
        // pool has handed them back.
        for (FishSwim* fish : tutorial.fishing->SpawnedFish()) {
            active += fish->gameObject().activeInHierarchy() ? 1 : 0;
        }
        return active;
    }
};

TEST_F(StudyFishingTest, CreatesItsGroupsAtTheSpawnPointUnderTheAreaWithoutSwimming) {
    ReachTheTutorialFish(3);
    const auto& agents = tutorial.fishing->SpawnedAgents();
    // Asserted, not just expected, because the loop below uses one index for both lists.
    ASSERT_EQ(agents.size(), 3u) << "groups of count 0 add nothing";
    ASSERT_EQ(tutorial.fishing->SpawnedFish().size(), 3u);
    for (std::size_t i = 0; i < agents.size(); ++i) {
        EXPECT_EQ(agents[i]->transform().position(), engine::Vector3(3.0f, -1.0f, 4.0f));
        EXPECT_EQ(agents[i]->transform().parent(), &tutorial.fishing->_swimArea->transform());
        EXPECT_EQ(agents[i]->area(), nullptr) << "not spawned into the area";
        EXPECT_EQ(&agents[i]->gameObject(), &tutorial.fishing->SpawnedFish()[i]->gameObject());
    }
    EXPECT_FALSE(tutorial.fishing->IsFullFishDispose());
}

TEST_F(StudyFishingTest, OneCatchSendsAllOthersToTheRespawnPoolUnpaid) {
    ReachTheTutorialFish(4);
    Money::SetValue(0.0f);
    // The pool may already hold fish, so the test compares its growth: all four go in, the caught
    // one included.
    const int pooledBefore = FishRespawner::pool->Count();
    tutorial.fishing->SpawnedFish()[2]->CatchFish();
    EXPECT_TRUE(tutorial.fishing->IsFullFishDispose());
    EXPECT_EQ(ActiveTutorialFish(), 0);
    EXPECT_EQ(FishRespawner::pool->Count(), pooledBefore + 4);
    EXPECT_EQ(Money::Value(), 4.0f) << "only the caught fish pays";
}

TEST_F(StudyFishingTest, ACaughtTutorialFishBackInTheLakeNoLongerTakesOthersWithIt) {
    ReachTheTutorialFish(3);
    FishSwim& first = *tutorial.fishing->SpawnedFish()[0];
    first.CatchFish();
    // The respawner hands them all back to the lake.
    for (int i = 0; i < 3; ++i) {
        FishRespawner::pool->Get({0.0f, 0.0f, 0.0f}, engine::math::Identity(), nullptr);
    }
    // Confirms that the pool returned these three fish and no others; otherwise the second catch
    // would prove nothing.
    ASSERT_EQ(ActiveTutorialFish(), 3);
    first.CatchFish();
    EXPECT_EQ(ActiveTutorialFish(), 2) << "only the caught one leaves";
}

}  // namespace
}  // namespace shoal::game
