/*
 * Runs the fleet through its buttons: buying boats, merging three of them into the next lane, and
 * meeting a full lane. The effects are checked in the live objects and in the store, since the
 * next launch rebuilds the fleet from the saved counts. The fixture starts each test with 100000
 * in the wallet, so that money does not get in the way of a purchase.
 */
#include "tests/integration/GameSession.h"

#include "engine/ui/Text.h"
#include "game/boats/BoatEllipseMoverCreator.h"
#include "game/boats/BoatMerger.h"
#include "game/boats/BoatSeller.h"
#include "game/presentation/CameraSwitcher.h"
#include "game/session/CustomPrefs.h"
#include "game/session/Money.h"
#include "game/shop/ButtonDate.h"

namespace shoal::integration {
namespace {

class FleetTest : public GameSession {
  protected:
    void SetUp() override {
        prefs.SetFloat(game::Money::SaveKey, 100000.0f);
        Launch();
    }

    // The counts follow the order of Lanes, with the inner lane, where bought boats arrive, at
    // index 0.
    std::vector<std::size_t> BoatsPerLane() {
        std::vector<std::size_t> counts;
        for (game::BoatEllipseCase* lane : Find<game::BoatEllipseMoverCreator>().Lanes()) {
            counts.push_back(lane->boats.size());
        }
        return counts;
    }

    void TapBoatButton() { Tap(Find<game::BoatSeller>().gameObject()); }
};

TEST_F(FleetTest, ATapOnTheBoatButtonBuysOneBoatOntoTheInnerLane) {
    game::BoatSeller& seller = Find<game::BoatSeller>();
    // Price and wallet are copied before the tap, because the purchase changes both and the old
    // price is what must have been taken.
    const float price = seller.CurrentPrice();
    const float wallet = game::Money::Value();

    TapBoatButton();

    EXPECT_EQ(BoatsPerLane().front(), 1u);
    EXPECT_EQ(seller.Level(), 1);
    EXPECT_EQ(game::Money::Value(), wallet - price);
    EXPECT_GT(seller.CurrentPrice(), price);
    // The fallback of -1 cannot be mistaken for a saved level, so the check fails if nothing was
    // written.
    EXPECT_EQ(game::CustomPrefs::GetIntLevel("BoatSeller", -1), 1);
    // A lane's boats are saved under the region's name, the lane key and the lane's number.
    EXPECT_EQ(prefs.GetInt("Lake1fksjfkhsasd3141k0", -1), 1);
}

TEST_F(FleetTest, ThreeBoatsShowTheMergeButtonAndATapMergesThemIntoTheNextLane) {
    game::BoatMerger& merger = Find<game::BoatMerger>();
    TapBoatButton();
    TapBoatButton();
    // Two boats are not enough; the button has to appear with the third.
    EXPECT_FALSE(merger._root->activeSelf());
    TapBoatButton();
    ASSERT_TRUE(merger._root->activeSelf());

    Tap(*merger._root);

    EXPECT_EQ(BoatsPerLane()[0], 0u);
    EXPECT_EQ(BoatsPerLane()[1], 1u);
    EXPECT_FALSE(merger._root->activeSelf());
    EXPECT_EQ(merger.Level(), 0) << "merging is free and never raises the level";
    // The view moves out with the new boat: camera 1 goes with lane 1, and the choice is saved per
    // region.
    EXPECT_EQ(Find<game::CameraSwitcher>().CurrentCamera(), 1);
    EXPECT_EQ(prefs.GetInt("CurrentCameraLake1", -1), 1);
    EXPECT_EQ(prefs.GetInt("Lake1fksjfkhsasd3141k1", -1), 1);
}

TEST_F(FleetTest, AFullInnerLaneShowsMaxAndTakesNoMoney) {
    // Whole-number division drops any remainder: a spacing of 50 degrees would give room for 7
    // boats, not 7.2.
    const int lane0Capacity = 360 / Lake1().boats[0].distanceAngle;
    // Lane 1 full as well, so nothing can merge lane 0 away.
    prefs.SetInt("Lake1fksjfkhsasd3141k0", lane0Capacity);
    prefs.SetInt("Lake1fksjfkhsasd3141k1", 360 / Lake1().boats[1].distanceAngle);
    // The launch in SetUp was made before these counts were written, so the region has to be
    // loaded again to start with full lanes.
    Launch();
    const float wallet = game::Money::Value();

    TapBoatButton();

    EXPECT_EQ(BoatsPerLane().front(), static_cast<std::size_t>(lane0Capacity));
    EXPECT_EQ(game::Money::Value(), wallet);
    EXPECT_EQ(Find<game::BoatSeller>()._buttonDate->TextPrice()->text, "MAX");
}

}  // namespace
}  // namespace shoal::integration
