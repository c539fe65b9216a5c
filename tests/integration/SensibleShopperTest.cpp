/*
 * Tests the automatic shopper in three layers. The choice of the cheapest offer is checked on
 * plain lists without a game. SensibleShopper then takes single steps in a launched game, and
 * AutoPlayer runs frame by frame on top of it. The game tests first fill the first lane, or wait
 * for the region button, and then set the wallet to the amount that makes the decision matter.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <optional>
#include <string>
#include <vector>

#include "GameSession.h"
#include "apps/sim/AutoPlayer.h"
#include "apps/sim/SensibleShopper.h"
#include "game/boats/BoatMerger.h"
#include "game/boats/BoatSeller.h"
#include "game/session/GameTester.h"
#include "game/session/Money.h"
#include "game/shop/IncomeBoost.h"
#include "game/shop/RegionSeller.h"
#include "tests/support/CaseName.h"

namespace shoal::integration {
namespace {

using Offer = apps::SensibleShopper::Offer;

// An offer is a price and whether its button is at MAX. The chosen value is an index into the
// offers, or empty when nothing can be bought.
struct CheapestCase {
    const char* name;
    std::vector<Offer> offers;
    std::optional<std::size_t> chosen;
};

class SensibleCheapest : public ::testing::TestWithParam<CheapestCase> {};

TEST_P(SensibleCheapest, IsTheLowestPriceOfTheButtonsNotAtMax) {
    EXPECT_EQ(apps::SensibleShopper::Cheapest(GetParam().offers), GetParam().chosen);
}

INSTANTIATE_TEST_SUITE_P(
    Offers, SensibleCheapest,
    ::testing::Values(
        CheapestCase{"LowestWins", {{300.0f, false}, {100.0f, false}, {200.0f, false}}, 1},
        CheapestCase{
            "AMaxButtonIsPassedOver", {{50.0f, true}, {400.0f, false}, {200.0f, false}}, 2},
        CheapestCase{"TheFirstOnATie", {{200.0f, false}, {200.0f, false}}, 0},
        CheapestCase{"AllAtMaxLeaveNothing", {{50.0f, true}, {60.0f, true}}, std::nullopt},
        CheapestCase{"NoButtons", {}, std::nullopt}),
    [](const auto& info) { return std::string(info.param.name); });

class SensibleShopperTest : public GameSession {
  protected:
    // Boats bought until the first lane is full: the boat seller then says MAX.
    void FillTheFirstLane() {
        // The wallet is made so large that only a full lane can stop the buying. Callers that need
        // another amount must set it afterwards.
        auto& seller = Find<game::BoatSeller>();
        game::Money::SetValue(1e12f);
        // The limit of 100 keeps a lane that never fills from hanging the test; the check after
        // the loop then reports it.
        for (int i = 0; i < 100 && seller.TryBuy(); ++i) {
            seller.Buy();
        }
        ASSERT_FALSE(seller.TryBuy()) << "the first lane never filled";
    }
};

TEST_F(SensibleShopperTest, PassesOverTheBoatSellerAtMaxForTheCheapestThatSells) {
    Launch();
    FillTheFirstLane();
    auto& boats = Find<game::BoatSeller>();
    auto& boost = Find<game::IncomeBoost>();
    // Each purchase raises the boost's price until it passes the boat seller's. The MAX button is
    // then the cheaper one, and a choice by price alone would be caught.
    for (int i = 0; i < 20 && boost.CurrentPrice() <= boats.CurrentPrice(); ++i) {
        boost.Buy();
    }
    ASSERT_LT(boats.CurrentPrice(), boost.CurrentPrice()) << "the fixture needs a cheap MAX button";
    // A shop of these two buttons without merges: only the choice between them is left.
    auto& shop = runtime().CreateObject("Shop").AddComponent<game::GameTester>();
    shop._boatSeller = &boats;
    shop._incomeBoost = &boost;
    // The wallet keeps whole coins.
    game::Money::SetValue(std::ceil(boost.CurrentPrice()));
    // Levels are noted after the setup purchases, so the comparison shows only what the shopper
    // did.
    const int boatLevel = boats.Level();
    const int boostLevel = boost.Level();

    apps::SensibleShopper shopper(shop);
    EXPECT_TRUE(shopper.Shop());
    EXPECT_EQ(boats.Level(), boatLevel);
    EXPECT_EQ(boost.Level(), boostLevel + 1) << "it bought what sells, not the MAX button";
}

TEST_F(SensibleShopperTest, MergesBeforeBuyingWheneverBoatsCanMerge) {
    Launch();
    FillTheFirstLane();
    auto& tester = Find<game::GameTester>();
    ASSERT_TRUE(tester._boatMerger->TryMergeBoats());
    const int boostLevel = Find<game::IncomeBoost>().Level();

    apps::SensibleShopper shopper(tester);
    // The wallet is still huge from filling the lane, so the boost was affordable and was left
    // alone only because the merge came first.
    EXPECT_TRUE(shopper.Shop());
    EXPECT_TRUE(Find<game::BoatSeller>().TryBuy()) << "the merge made room on the first lane";
    EXPECT_EQ(Find<game::IncomeBoost>().Level(), boostLevel) << "one step a frame: the merge";
}

TEST_F(SensibleShopperTest, TheAutoplayerOpensTheNextLakeAsSoonAsItCanPay) {
    Launch();
    apps::AutoPlayer player(runtime(), apps::AutoPlayer::Shopping::Sensible);
    runtime().scenes().LoadScene("Lake1");
    Seconds(game::RegionSeller::TimeBeforeShow + 1.0);  // the region button shows itself
    // Exactly the lake's price, with cheaper buttons on offer that would eat it first.
    game::Money::SetValue(Find<game::RegionSeller>()._price);
    ASSERT_TRUE(Find<game::RegionSeller>()._root->activeInHierarchy());
    // Any cheaper purchase would leave too little for the lake, so the region changes only if the
    // player saves for it. The limit of 200 frames ends a run that never travels.
    for (int i = 0; i < 200 && Region() == "Lake1"; ++i) {
        player.BeforeFrame();
        Frames(1);
    }
    EXPECT_EQ(Region(), "Lake2");
}

TEST_F(SensibleShopperTest, TheAutoplayerShopsAndMergesOnItsOwn) {
    Launch();
    apps::AutoPlayer player(runtime(), apps::AutoPlayer::Shopping::Sensible);
    runtime().scenes().LoadScene("Lake1");
    Frames(2);
    FillTheFirstLane();
    // An empty wallet keeps the player from starting with a purchase that fills the lane again;
    // the merge needs no money.
    game::Money::SetValue(0.0f);
    for (int i = 0; i < 10; ++i) {
        player.BeforeFrame();
        Frames(1);
    }
    EXPECT_FALSE(Find<game::GameTester>()._boatMerger->TryMergeBoats())
        << "every merge there was to make is made";
}

}  // namespace
}  // namespace shoal::integration
