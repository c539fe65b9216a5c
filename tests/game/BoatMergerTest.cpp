/*
 * Drives the merge button in a whole region: three boats on one lane become one boat on the next.
 * Each test fills in the layout, and any saved values, before StartRegion, then taps and reads
 * back the boat counts, the button, the saved numbers and the camera. Merging, buying and the
 * camera meet here, since a merge can free room for the boat button and bring a new level that
 * moves the camera out.
 */
#include <gtest/gtest.h>

#include <vector>

#include "RegionFixture.h"
#include "game/session/Money.h"
#include "tests/support/CaseName.h"

namespace shoal::game {
namespace {

using testing::PriceText;
using testing::Tap;

class BoatMergerTest : public testing::RegionTest {
  protected:
    bool ButtonShown() const { return parts.boatMerger->_root->activeSelf(); }
    // One entry per camera in lane order; the camera in use has 1 and the others 0.
    std::vector<int> Priorities() const {
        std::vector<int> priorities;
        for (const engine::VirtualCamera* camera : parts.virtualCameras) {
            priorities.push_back(camera->Priority());
        }
        return priorities;
    }
};

// Boat counts per lane before and after one tap, and whether another merge is still possible
// afterwards.
struct MergeCase {
    std::vector<int> before;
    std::vector<int> after;
    bool shownAfter;
};

class MergeCasesTest : public BoatMergerTest, public ::testing::WithParamInterface<MergeCase> {};

TEST_P(MergeCasesTest, TapMergesAtTheLowestLaneThatCan) {
    layout.startBoats = GetParam().before;
    StartRegion();
    Money::SetValue(500.0f);
    EXPECT_TRUE(ButtonShown());
    int merges = 0;
    // The event is static and outlives the test, so the listener, which refers to a local counter,
    // has to be removed before that counter goes away.
    auto merged = BoatMerger::OnBoatMerge.Subscribe([&] { ++merges; });
    Tap(*parts.boatMerger);
    BoatMerger::OnBoatMerge.Unsubscribe(merged);
    EXPECT_EQ(BoatCounts(), GetParam().after);
    EXPECT_EQ(ButtonShown(), GetParam().shownAfter);
    EXPECT_EQ(merges, 1);
    EXPECT_EQ(Money::Value(), 500.0f) << "merging is free";
    // Unlike a purchase, a merge raises no level and writes no level key.
    EXPECT_EQ(parts.boatMerger->Level(), 0);
    EXPECT_FALSE(prefs.HasKey("BoatMergerLake1"));
    for (std::size_t lane = 0; lane < GetParam().after.size(); ++lane) {
        // a lane that was never touched keeps its start count unsaved
        EXPECT_EQ(
            prefs.GetInt("Lake1fksjfkhsasd3141k" + std::to_string(lane), GetParam().before[lane]),
            GetParam().after[lane]);
    }
}

// A merge needs three boats on a lane and room on the next one; six boats fill a lane. From {6, 0,
// 0} three are left and the button stays, from {5, 0, 0} only two and it hides. From {0, 6, 5} the
// new boat fills lane 2, so the three left on lane 1 have nowhere to go.
INSTANTIATE_TEST_SUITE_P(
    Lanes, MergeCasesTest,
    ::testing::Values(MergeCase{{3, 0, 0}, {0, 1, 0}, false},
                      MergeCase{{5, 0, 0}, {2, 1, 0}, false}, MergeCase{{6, 0, 0}, {3, 1, 0}, true},
                      // lane 1 is full, so lane 0 waits and lane 1 merges into lane 2
                      MergeCase{{3, 6, 0}, {3, 3, 1}, true},
                      MergeCase{{0, 6, 5}, {0, 3, 6}, false}),
    [](const auto& info) {
        // Builds names such as From_3_0_0, because GoogleTest accepts only letters, digits and
        // underscores in them and needs each to be unique.
        std::string lanes = "From";
        for (int boats : info.param.before) {
            lanes += "_" + std::to_string(boats);
        }
        return lanes;
    });

TEST_F(BoatMergerTest, MergeTakesTheOldestThreeBoats) {
    layout.startBoats = {5, 0, 0};
    StartRegion();
    std::vector<Boat*> before = parts.Lane(0).boats;
    Tap(*parts.boatMerger);
    EXPECT_EQ(parts.Lane(0).boats, (std::vector<Boat*>{before[3], before[4]}));
}

// Six boats are more than enough, but there is no lane to merge into. All the ways to ask for a
// merge, the tap and both direct calls, must leave the counts alone and send no event.
TEST_F(BoatMergerTest, TheLastLaneNeverMerges) {
    layout.startBoats = {0, 0, 6};
    StartRegion();
    EXPECT_FALSE(ButtonShown());
    EXPECT_FALSE(parts.boatMerger->TryMergeBoats());
    int merges = 0;
    auto merged = BoatMerger::OnBoatMerge.Subscribe([&] { ++merges; });
    Tap(*parts.boatMerger);
    parts.boatMerger->TryMergeTest();
    BoatMerger::OnBoatMerge.Unsubscribe(merged);
    EXPECT_EQ(BoatCounts(), (std::vector<int>{0, 0, 6}));
    EXPECT_EQ(merges, 0);
}

TEST_F(BoatMergerTest, CameraMovesOutToANewLevelAndNeverBackIn) {
    prefs.SetInt("CurrentCameraLake1", 1);
    layout.startBoats = {2, 3, 0};
    StartRegion();
    EXPECT_EQ(Priorities(), (std::vector<int>{0, 1, 0}));
    // {2, 3, 0} becomes {2, 0, 1}. The first boat on lane 2 takes the camera from 1 to 2, and the
    // new index is saved.
    Tap(*parts.boatMerger);  // lane 1 into lane 2
    EXPECT_EQ(parts.cameraSwitcher->CurrentCamera(), 2);
    EXPECT_EQ(prefs.GetInt("CurrentCameraLake1"), 2);
    EXPECT_EQ(Priorities(), (std::vector<int>{0, 0, 1}));

    Money::SetValue(1000.0f);
    Tap(*parts.boatSeller);  // a third boat on lane 0
    EXPECT_TRUE(ButtonShown());
    // {3, 0, 1} becomes {0, 1, 1}. Lane 1 gains a boat, but the camera already stands further out
    // and must not return to 1.
    Tap(*parts.boatMerger);  // lane 0 into lane 1
    EXPECT_EQ(BoatCounts(), (std::vector<int>{0, 1, 1}));
    EXPECT_EQ(parts.cameraSwitcher->CurrentCamera(), 2);
    EXPECT_EQ(prefs.GetInt("CurrentCameraLake1"), 2);
}

TEST_F(BoatMergerTest, BuyingTheThirdBoatShowsTheButton) {
    layout.startBoats = {2, 0, 0};
    StartRegion();
    EXPECT_FALSE(ButtonShown());
    Money::SetValue(100.0f);
    Tap(*parts.boatSeller);
    EXPECT_TRUE(ButtonShown());
}

TEST_F(BoatMergerTest, MergeButtonNeverGreysAndShowsTheBasePrice) {
    layout.startBoats = {3, 0, 0};
    StartRegion();
    const ButtonDate& date = *parts.boatMerger->_buttonDate;
    // Switched off by hand so that the change of money below would be caught if it turned the
    // blackout on again.
    date.Blackout()->SetEnabled(false);
    Money::SetValue(0.0f);
    EXPECT_FALSE(date.Blackout()->enabled());
    EXPECT_EQ(date.ImageBackGround()->sprite, "");
    EXPECT_EQ(PriceText(*parts.boatMerger), "35");
    Tap(*parts.boatMerger);
    EXPECT_EQ(PriceText(*parts.boatMerger), "35") << "a merge never raises the button's price";
}

// Two full lanes make lane 1 merge first, which leaves lane 0 full and the boat button grey, but
// with its price written where MAX was. The next change of money writes MAX again. Only the second
// merge, {6, 3, 1} to {3, 4, 1}, makes room on lane 0, and then price and look agree.
TEST_F(BoatMergerTest, AfterAMergeTheBoatButtonWritesItsPriceOverMax) {
    layout.startBoats = {6, 6, 0};
    StartRegion();
    Money::SetValue(1000.0f);
    EXPECT_EQ(PriceText(*parts.boatSeller), "MAX");
    Tap(*parts.boatMerger);  // lane 1 into lane 2; lane 0 stays full
    EXPECT_EQ(BoatCounts(), (std::vector<int>{6, 3, 1}));
    EXPECT_EQ(PriceText(*parts.boatSeller), "35") << "the look is refreshed before the price";
    EXPECT_TRUE(testing::LooksGrey(*parts.boatSeller));
    Money::AddMoney(1.0f);
    EXPECT_EQ(PriceText(*parts.boatSeller), "MAX");
    Tap(*parts.boatMerger);  // now lane 0 into lane 1
    EXPECT_EQ(BoatCounts(), (std::vector<int>{3, 4, 1}));
    EXPECT_FALSE(testing::LooksGrey(*parts.boatSeller));
    EXPECT_EQ(PriceText(*parts.boatSeller), "35");
}

}  // namespace
}  // namespace shoal::game
