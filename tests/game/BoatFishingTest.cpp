/*
 * Runs boats on a lake built in code and checks what their fishing cycles pay, show and give back.
 * LaunchBoat saves the upgrade levels, builds a template and has a BoatFactory make the boat; the
 * tests then step the time and read the money, the animator and the catch models kept under the
 * spawner. Without upgrades a cycle here takes 5 s and pays 33, and many waiting times follow from
 * that. Open fish types are saved state, so a test opens one before the launch unless it wants an
 * idle boat.
 */
#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "BoatBuilders.h"
#include "game/boats/BoatFactory.h"
#include "game/session/Money.h"

namespace shoal::game {
namespace {

using engine::Vector3;
using testing::BoatLook;

class BoatFishingTest : public testing::LakeFixture {
  protected:
    // The fish templates need a running region, so that comes first. Neither type is open yet;
    // each test opens what it needs.
    void SetUp() override {
        StartRegion([](engine::Runtime&) {});
        brown = &testing::MakeFishTemplate(*runtime, FishType::Brown, 5,
                                           testing::MakeCatchModel(*runtime, FishType::Brown));
        clown = &testing::MakeFishTemplate(*runtime, FishType::Clown, 8,
                                           testing::MakeCatchModel(*runtime, FishType::Clown));
        spawner = &testing::MakeFishSpawner(*runtime);
    }

    // At the default levels of 0 the amounts per level have no effect. The tune callback changes
    // the template before the factory uses it, so the boat starts with the tuned values. The boat
    // member points to the latest boat launched.
    BoatFisher& LaunchBoat(BoatLook look = BoatLook::Plain, int fishLevel = 0,
                           float fishAddByLevel = 0.3f, int boostLevel = 0,
                           float speedByLevel = 0.02f,
                           const std::function<void(BoatFisher&)>& tune = {}) {
        upgrades = testing::MakeBoatUpgrades(*runtime, fishLevel, fishAddByLevel, boostLevel,
                                             speedByLevel);
        Boat& boatTemplate =
            testing::MakeBoatTemplate(*runtime, {{brown, 1.0f}, {clown, 10.0f}}, look);
        if (tune) {
            tune(*boatTemplate.Fisher());
        }
        factory._boats = {&boatTemplate};
        factory.Init(spawner, upgrades.incomeBoost, upgrades.fishSeller);
        boat = factory.CreateBoat(0);
        return *boat->Fisher();
    }

    // Adds half a frame to round to the nearest count, because a float quotient can fall just
    // below a whole number. With frames of 0.02 s, 0.1 s gives 5 frames and never 4.
    void RunSeconds(float seconds) { Frames(static_cast<int>(seconds / frame + 0.5f)); }

    // Models that were given back stay under the spawner but inactive. Without the idle ones this
    // returns the fish in sight, with them every model under the spawner, so the two counts
    // together show whether a fish was returned or lost.
    std::vector<FishModel*> CatchModels(bool includeIdle) const {
        return spawner->gameObject().GetComponentsInChildren<FishModel>(includeIdle);
    }

    FishSwim* brown = nullptr;
    FishSwim* clown = nullptr;
    FishSpawner* spawner = nullptr;
    testing::BoatUpgrades upgrades;
    BoatFactory factory;
    Boat* boat = nullptr;
};

// The fisher's base values and the two upgrades, followed by the pay, cycle time and income per
// second they should lead to.
struct PayCase {
    const char* name;
    float time;
    float moneyPerSecond;
    int fishLevel;
    float fishAddByLevel;
    int boostLevel;
    float speedByLevel;
    float pay;
    float cycle;
    float income;
};

class BoatPayTest : public BoatFishingTest, public ::testing::WithParamInterface<PayCase> {};

TEST_P(BoatPayTest, PaysAtTheEndOfEachCycleByFishLevelAndCyclesFasterByBoost) {
    const PayCase& c = GetParam();
    brown->SaveOpenType();
    BoatFisher& fisher = LaunchBoat(BoatLook::Plain, c.fishLevel, c.fishAddByLevel, c.boostLevel,
                                    c.speedByLevel, [&](BoatFisher& tuned) {
                                        tuned._time = c.time;
                                        tuned._moneyPerSecond = c.moneyPerSecond;
                                    });
    EXPECT_EQ(fisher.PayPerCycle(), c.pay);
    EXPECT_NEAR(fisher.CycleTime(), c.cycle, 1e-4f);
    EXPECT_NEAR(fisher.CountIncomeToSecond(), c.income, 1e-3f);

    // Stops 0.1 s before the end of the cycle and then goes 0.1 s past it, so money paid out bit
    // by bit or too early would be noticed.
    RunSeconds(c.cycle - 0.1f);
    EXPECT_EQ(Money::Value(), 0.0f);
    RunSeconds(0.2f);
    EXPECT_EQ(Money::Value(), c.pay);
    RunSeconds(c.cycle);
    EXPECT_EQ(Money::Value(), 2.0f * c.pay);
}

// One fish level of 0.3 gives 10.4 * 1.3 = 13.52, paid as 14, while the income stays unrounded at
// 2.6 * 1.3 = 3.38. Boost levels multiply: two of 0.5 make the boat 1.5 * 1.5 = 2.25 times as
// fast, so the income is 2.6 * 2.25 = 5.85.
INSTANTIATE_TEST_SUITE_P(
    Levels, BoatPayTest,
    // The pay of a cycle is rounded up: 4 s x 2.6 = 10.4 pays 11.
    ::testing::Values(PayCase{"LevelZero", 4.0f, 2.6f, 0, 0.3f, 0, 0.02f, 11.0f, 4.0f, 2.6f},
                      PayCase{"FishLevelOne", 4.0f, 2.6f, 1, 0.3f, 0, 0.02f, 14.0f, 4.0f, 3.38f},
                      PayCase{"BoostLevelTwo", 4.0f, 2.6f, 0, 0.3f, 2, 0.5f, 11.0f, 4.0f / 2.25f,
                              5.85f}),
    [](const auto& info) { return std::string(info.param.name); });

struct DrawCase {
    std::vector<float> weights;
    float draw;
    std::size_t chosen;
};

TEST(BoatFishChoiceTest, TheWeightNearestToTheDrawWinsAndTheEarlierOnATie) {
    // The choice changes halfway between two weights: for 0.1, 1 and 10 that is at 0.55 and at
    // 5.5, and the draws lie just beside these points. In the case of 1 and 3, a draw of 2 is
    // equally far from both, so the first wins.
    const std::vector<DrawCase> cases{
        {{10, 1, 0.1f}, 0.0f, 2}, {{10, 1, 0.1f}, 0.54f, 2}, {{10, 1, 0.1f}, 0.56f, 1},
        {{10, 1, 0.1f}, 5.4f, 1}, {{10, 1, 0.1f}, 5.6f, 0},  {{10, 1, 0.1f}, 11.1f, 0},
        {{2, 2}, 0.3f, 0},        {{2, 2}, 4.0f, 0},         {{1, 3}, 2.0f, 0},
        {{3}, 0.0f, 0},
    };
    for (const DrawCase& c : cases) {
        std::vector<FishIngChance> entries;
        for (float weight : c.weights) {
            entries.push_back({nullptr, weight});
        }
        const FishIngChance* chosen = BoatFisher::ClosestWeight(entries, c.draw);
        ASSERT_NE(chosen, nullptr);
        // The result points into the list passed in, so its index is a difference of pointers and
        // it is valid only as long as the list.
        EXPECT_EQ(static_cast<std::size_t>(chosen - entries.data()), c.chosen) << "draw " << c.draw;
    }
    EXPECT_EQ(BoatFisher::ClosestWeight({}, 1.0f), nullptr);
}

TEST_F(BoatFishingTest, OnlyOpenFishAreLandedAndAnAddedTypeIsCaughtFromThenOn) {
    brown->SaveOpenType();
    BoatFisher& fisher = LaunchBoat(BoatLook::Line);
    EXPECT_TRUE(fisher.CanFishOpen(*brown));
    EXPECT_FALSE(fisher.CanFishOpen(*clown));
    // Six cycles give the closed clown fish, with ten times the weight of the brown one, plenty of
    // chances to turn up wrongly.
    RunSeconds(5.0f * 6);
    std::vector<FishModel*> models = CatchModels(true);
    ASSERT_FALSE(models.empty());
    for (FishModel* model : models) {
        EXPECT_EQ(model->Type(), FishType::Brown) << "the only open entry, every cycle";
    }
    clown->SaveOpenType();
    FishSeller::OnFishAdded.Raise();
    EXPECT_TRUE(fisher.CanFishOpen(*clown));
}

TEST_F(BoatFishingTest, ABoatWithoutOpenFishIdlesUnpaidUntilAFishTypeIsAdded) {
    BoatFisher& fisher = LaunchBoat(BoatLook::Line);
    RunSeconds(6.0f);
    EXPECT_FALSE(fisher.IsFishing());
    EXPECT_EQ(Money::Value(), 0.0f);
    EXPECT_EQ(fisher.CountIncomeToSecond(), 0.0f);
    EXPECT_TRUE(CatchModels(true).empty());

    brown->SaveOpenType();
    // The boat reads the open types again within the event itself; no frame passes before the next
    // check.
    FishSeller::OnFishAdded.Raise();
    EXPECT_TRUE(fisher.IsFishing());
    EXPECT_NEAR(fisher.CountIncomeToSecond(), 6.6f, 1e-4f);
    // The cycle starts at the event, so the six idle seconds do not count and exactly one pay of 5
    // * 6.6 = 33 is due.
    RunSeconds(5.1f);
    EXPECT_EQ(Money::Value(), 33.0f);
}

TEST_F(BoatFishingTest, ABoatMadeBeforeTheLakeOpensItsTypesStartsAtItsFirstFrame) {
    BoatFisher& fisher = LaunchBoat();
    brown->SaveOpenType();  // as the population does when it starts, after the lanes were made
    EXPECT_FALSE(fisher.IsFishing());
    // No event is raised here: the boat has to look again by itself on its first frame.
    Frames(1);
    EXPECT_TRUE(fisher.IsFishing());
}

TEST_F(BoatFishingTest, ABoostThatMakesTheCycleOverdueEndsItAtTheNextFrame) {
    brown->SaveOpenType();
    BoatFisher& fisher = LaunchBoat(BoatLook::Plain, 0, 0.3f, 0, 1.0f);
    // Four of the five seconds are over. The boost halves the cycle to 2.5 s, and the time already
    // spent is kept, so the cycle is overdue at once.
    RunSeconds(4.0f);
    Money::SetValue(1000.0f);
    upgrades.incomeBoost->Buy();  // level 1: a cycle of 2.5 s
    // Read after the price has been taken, so the difference below is the pay alone.
    const float afterBoost = Money::Value();
    EXPECT_FLOAT_EQ(fisher.CycleTime(), 2.5f);
    EXPECT_EQ(fisher._upgradeParticle->playCount(), 1);
    Frames(1);
    EXPECT_EQ(Money::Value(), afterBoost + 33.0f);
}

TEST_F(BoatFishingTest, ANetShowsItsCatchAtItsHighestPointAndGivesItBackAtTheEnd) {
    brown->SaveOpenType();
    LaunchBoat(BoatLook::Net, 0, 0.3f, 0, 2.0f);
    auto* animator = boat->gameObject().GetComponent<engine::Animator>();
    RunSeconds(1.0f);
    // The net follows half a sine wave over the cycle: 1 s of 5 is a progress of 0.2, and the top
    // comes at 2.5 s.
    EXPECT_NEAR(animator->GetFloat("FishAnimation"), std::sin(0.2f * 3.14159265f), 1e-2f);
    RunSeconds(1.0f);  // 2 s of 5: the net has not come up yet
    Money::SetValue(1000.0f);
    upgrades.incomeBoost->Buy();  // level 1: a cycle of 5 / 3 s, already over
    Frames(1);
    EXPECT_TRUE(CatchModels(true).empty()) << "nothing was caught, nothing given back";

    RunSeconds(1.0f);  // past the top of the new cycle at 0.83 s
    std::vector<FishModel*> inNet = CatchModels(false);
    ASSERT_EQ(inNet.size(), 2u);
    EXPECT_NEAR(inNet[0]->transform().position().y, boat->transform().position().y + 0.5f, 0.2f);
    // Now 1.8 s after the early end: past the end of this cycle at 1.67 s and before the next top
    // at 2.5 s. The two models must be idle, not gone.
    RunSeconds(0.8f);
    EXPECT_TRUE(CatchModels(false).empty());
    EXPECT_EQ(CatchModels(true).size(), 2u);
}

TEST_F(BoatFishingTest, AFixedNetShowsItsOwnFishAtTheTopAndHidesThemAtTheEnd) {
    brown->SaveOpenType();
    LaunchBoat(BoatLook::FixedNet);
    auto& net = *boat->gameObject().GetComponent<BoatSpawnFishNetAnimator>();
    // The checks fall at 2 s, 3 s and 5.1 s: before the top at 2.5 s, after it, and after the end
    // of the cycle.
    RunSeconds(2.0f);
    EXPECT_FALSE(net._spawnFishPoint[0]->gameObject().activeSelf());
    RunSeconds(1.0f);
    EXPECT_TRUE(net._spawnFishPoint[0]->gameObject().activeSelf());
    EXPECT_TRUE(net._spawnFishPoint[1]->gameObject().activeSelf());
    RunSeconds(2.1f);
    EXPECT_FALSE(net._spawnFishPoint[1]->gameObject().activeSelf());
    // The fish shown belong to the boat, so the spawner is never asked for a model.
    EXPECT_TRUE(CatchModels(true).empty());
}

TEST_F(BoatFishingTest, ALineLandsItsFishIntoTheBoatAndTheModelGoesBackAfterTheFlight) {
    brown->SaveOpenType();
    BoatFisher& fisher = LaunchBoat(BoatLook::Line);
    auto& line = *boat->gameObject().GetComponentInChildren<FishingLine>();
    RunSeconds(2.0f);
    // The landing point is random, so only its bounds around the zone can be checked: the half
    // disc of radius 2 on the side of positive x.
    const Vector3 offset = line.LastFishPosition() - line._fishArea->transform().position();
    EXPECT_GE(offset.x, 0.0f);
    EXPECT_LE(offset.x, 2.0f);
    EXPECT_LE(std::abs(offset.z), 2.0f);
    EXPECT_EQ(line._lineRenderer->positionCount(), 2);
    // The line stores its points in its own space, so the end is turned into world space before it
    // is compared with the fish.
    const Vector3 lineEnd =
        line._lineRenderer->transform().TransformPoint(line._lineRenderer->GetPosition(1));
    EXPECT_NEAR(glm::distance(lineEnd, line.LastFishPosition()), 0.0f, 1e-4f);

    // Just past the end of the cycle at 5 s, when the catch has only begun its flight of half a
    // second.
    RunSeconds(3.02f);
    std::vector<FishModel*> flying = CatchModels(false);
    ASSERT_EQ(flying.size(), 1u);
    EXPECT_EQ(line._lineRenderer->positionCount(), 2) << "hidden and cast again for the next cycle";
    RunSeconds(0.6f);
    EXPECT_TRUE(CatchModels(false).empty());
    EXPECT_EQ(CatchModels(true).size(), 1u);
    EXPECT_EQ(fisher.FishTarget()->_particleSystem->playCount(), 1);
}

TEST_F(BoatFishingTest, ABoatMergedAwayDuringAFlightGivesItsModelBack) {
    brown->SaveOpenType();
    LaunchBoat(BoatLook::Line);
    // A tenth of a second into the flight, so the boat is disposed of while the model is on its
    // way.
    RunSeconds(5.1f);
    ASSERT_EQ(CatchModels(false).size(), 1u);
    boat->Dispose();
    // Far shorter than the rest of the flight, so the model must come back because the boat is
    // gone and not because it arrived.
    Frames(2);
    EXPECT_TRUE(CatchModels(false).empty());
    EXPECT_EQ(CatchModels(true).size(), 1u);
}

TEST_F(BoatFishingTest, ABoatMergedAwayWithFishInItsNetGivesThemBack) {
    brown->SaveOpenType();
    LaunchBoat(BoatLook::Net);
    // Half a second after the top, when both points of the net hold a model.
    RunSeconds(3.0f);
    ASSERT_EQ(CatchModels(false).size(), 2u);
    boat->Dispose();
    Frames(1);
    EXPECT_TRUE(CatchModels(false).empty());
    EXPECT_EQ(CatchModels(true).size(), 2u);
}

TEST_F(BoatFishingTest, AFigureCastsAndTheLineShowsOnlyOnceTheCastIsUnderWay) {
    brown->SaveOpenType();
    LaunchBoat(BoatLook::Figure);
    auto& animator = *boat->gameObject().GetComponent<engine::Animator>();
    auto& line = *boat->gameObject().GetComponentInChildren<FishingLine>();
    RunSeconds(1.0f);  // progress 0.2
    // The figure gets the progress itself, 0.2, where a net would get its sine, about 0.59.
    EXPECT_NEAR(animator.GetFloat("FishAnimation"), 0.2f, 0.01f);
    EXPECT_EQ(line.LastFishPosition(), Vector3(0.0f)) << "not drawn yet";
    // The line must appear somewhere between a progress of 0.2 and 0.3.
    RunSeconds(0.5f);  // progress 0.3
    EXPECT_NE(line.LastFishPosition(), Vector3(0.0f));
}

TEST_F(BoatFishingTest, LandingPointsLieInTheZonesHalfDisc) {
    FinishingZone& zone = runtime->CreateObject("zone").AddComponent<FinishingZone>();
    // The points are random, so many draws are tested. The zone keeps its default length, which is
    // why the bounds are wider here than for a built boat.
    for (int i = 0; i < 200; ++i) {
        const Vector3 offset = zone.CountRandomOffsetByCenter();
        ASSERT_GE(offset.x, 0.0f);
        ASSERT_LE(offset.x, 7.0f);
        ASSERT_LE(std::abs(offset.z), 7.0f);
        ASSERT_EQ(offset.y, 0.0f);
    }
}

}  // namespace
}  // namespace shoal::game
