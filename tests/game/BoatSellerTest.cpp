/*
 * Covers the button that buys a boat for lane 0, and what blocks it: a lane without room or a
 * wallet without enough money. Tests set the layout, start the region, set the money and tap, then
 * check lane, level, price and look together.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "RegionFixture.h"
#include "game/session/Money.h"

namespace shoal::game {
namespace {

using testing::LooksGrey;
using testing::PriceText;
using testing::Tap;

class BoatSellerTest : public testing::RegionTest {};

TEST_F(BoatSellerTest, FullLaneShowsMaxAndStaysGreyWhateverTheWalletHolds) {
    layout.startBoats = {6, 0, 0};
    StartRegion();
    // Far more than any price here, so only the full lane can be what keeps the button grey.
    Money::SetValue(1e6f);
    EXPECT_EQ(PriceText(*parts.boatSeller), "MAX");
    EXPECT_TRUE(LooksGrey(*parts.boatSeller));
    Tap(*parts.boatSeller);
    EXPECT_EQ(parts.BoatsOn(0), 6);
    EXPECT_EQ(parts.boatSeller->Level(), 0);
    EXPECT_EQ(Money::Value(), 1e6f);
}

TEST_F(BoatSellerTest, PurchaseAddsOneBoatRaisesTheLevelAndAnnouncesBuyBeforeSell) {
    StartRegion();
    std::vector<std::string> order;
    auto bought = PriceChanger::OnBuy.Subscribe([&] { order.push_back("buy"); });
    // The check inside the listener runs during the tap, so it sees the lane at the moment of the
    // sale. Both events are static, and their listeners use locals, so they are removed before the
    // test ends.
    auto sold = BoatSeller::OnBoatSell.Subscribe([&] {
        order.push_back("sell");
        EXPECT_EQ(parts.BoatsOn(0), 1) << "the boat is on the lane when the sale is announced";
    });
    Money::SetValue(100.0f);
    Tap(*parts.boatSeller);
    PriceChanger::OnBuy.Unsubscribe(bought);
    BoatSeller::OnBoatSell.Unsubscribe(sold);

    EXPECT_EQ(order, (std::vector<std::string>{"buy", "sell"}));
    EXPECT_EQ(BoatCounts(), (std::vector<int>{1, 0, 0}));
    EXPECT_EQ(prefs.GetInt("Lake1fksjfkhsasd3141k0", -1), 1);
    EXPECT_EQ(parts.boatSeller->Level(), 1);
    EXPECT_EQ(prefs.GetInt("BoatSellerLake1", -1), 1);
    // The first boat costs 35, so 100 - 35 = 65 is left, and the price then goes up to 210.
    EXPECT_EQ(Money::Value(), 65.0f);
    EXPECT_EQ(parts.boatSeller->CurrentPrice(), 210.0f);
}

TEST_F(BoatSellerTest, BuyingTheBoatThatFillsTheLaneTurnsTheButtonToMax) {
    layout.startBoats = {5, 0, 0};
    StartRegion();
    Money::SetValue(1000.0f);
    Tap(*parts.boatSeller);
    EXPECT_EQ(parts.BoatsOn(0), 6);
    EXPECT_EQ(PriceText(*parts.boatSeller), "MAX");
    EXPECT_TRUE(LooksGrey(*parts.boatSeller));
    // 965 is left and the next price is 210, so money would allow this purchase; the full lane
    // stops it.
    Tap(*parts.boatSeller);
    EXPECT_EQ(parts.BoatsOn(0), 6);
}

TEST_F(BoatSellerTest, WideBoatsFillTheLaneSooner) {
    layout.startBoats = {3, 0, 0};
    // Arcs are given per lane. Three boats of 100 take 300 of the 360 degrees, and the 60 left are
    // too few for a fourth.
    layout.distanceAngle = {100, 60, 60};
    StartRegion();
    Money::SetValue(1000.0f);
    EXPECT_EQ(PriceText(*parts.boatSeller), "MAX") << "a fourth boat of 100 degrees needs 400";
}

TEST_F(BoatSellerTest, PurchaseOnAnyButtonRefreshesTheLookOfTheOthers) {
    StartRegion();
    // 40 covers the first price of each button, but what is left after one purchase covers none of
    // them, so all three have to turn grey from a tap on just one.
    Money::SetValue(40.0f);
    EXPECT_FALSE(LooksGrey(*parts.boatSeller));
    EXPECT_FALSE(LooksGrey(*parts.fishSeller));
    Tap(*parts.incomeBoost);
    EXPECT_EQ(parts.incomeBoost->Level(), 1);
    EXPECT_TRUE(LooksGrey(*parts.boatSeller));
    EXPECT_TRUE(LooksGrey(*parts.fishSeller));
    EXPECT_TRUE(LooksGrey(*parts.incomeBoost));
}

}  // namespace
}  // namespace shoal::game
