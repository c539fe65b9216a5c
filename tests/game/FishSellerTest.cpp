/*
 * Tests the two upgrade buttons of a region, the one that sells fish groups and the one that
 * boosts income. Each test sets the layout and the saved levels first, because StartRegion builds
 * the scene from them, and reaches the buttons through parts only afterwards. A tap then runs a
 * whole purchase, and the tests check its results and the order in which its events fire.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "RegionFixture.h"
#include "game/session/Money.h"

namespace shoal::game {
namespace {

using testing::LooksGrey;
using testing::PriceText;
using testing::Tap;

class FishSellerTest : public testing::RegionTest {};

struct BoostCase {
    const char* name;
    int level;
    float fishAddByLevel;
    float speedByLevel;
    float fishFactor;
    float speedFactor;
};

class BoostFactorTest : public FishSellerTest, public ::testing::WithParamInterface<BoostCase> {};

// Each factor is (1 + growth) to the power of the level: 1.3 * 1.3 * 1.3 = 2.197 and 1.02 cubed is
// 1.061208. At level 0 it is 1, whatever the growth.
TEST_P(BoostFactorTest, FactorsGrowGeometricallyWithTheLevel) {
    const BoostCase& c = GetParam();
    prefs.SetInt("FishSellerLake1", c.level);
    prefs.SetInt("IncomeBoostLake1", c.level);
    StartRegion();
    // Set after the start, so Boost() has to work from the current growth value and not from one
    // kept since loading.
    parts.fishSeller->_fishAddByLevel = c.fishAddByLevel;
    parts.incomeBoost->_speedByLevel = c.speedByLevel;
    EXPECT_FLOAT_EQ(parts.fishSeller->Boost(), c.fishFactor);
    EXPECT_FLOAT_EQ(parts.incomeBoost->Boost(), c.speedFactor);
}

INSTANTIATE_TEST_SUITE_P(Levels, BoostFactorTest,
                         ::testing::Values(BoostCase{"LevelZero", 0, 0.3f, 0.02f, 1.0f, 1.0f},
                                           BoostCase{"LevelOne", 1, 0.3f, 0.02f, 1.3f, 1.02f},
                                           BoostCase{"LevelThree", 3, 0.3f, 0.02f, 2.197f,
                                                     1.061208f},
                                           BoostCase{"SteeperGrowth", 2, 1.0f, 0.5f, 4.0f, 2.25f}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(FishSellerTest, LakeWithoutFurtherGroupsShowsMaxAndIgnoresTaps) {
    layout.purchasableFishGroups = 0;
    StartRegion();
    // More than enough money, so the grey look and the ignored tap can only come from the missing
    // groups.
    Money::SetValue(1e6f);
    EXPECT_EQ(PriceText(*parts.fishSeller), "MAX");
    EXPECT_TRUE(LooksGrey(*parts.fishSeller));
    Tap(*parts.fishSeller);
    EXPECT_EQ(parts.fishSeller->Level(), 0);
    EXPECT_EQ(Money::Value(), 1e6f);
    EXPECT_EQ(parts.agentAdder->CountFish(), 1);
}

TEST_F(FishSellerTest, BuyingTheLastGroupTurnsTheButtonToMax) {
    layout.purchasableFishGroups = 2;
    StartRegion();
    Money::SetValue(1e6f);
    Tap(*parts.fishSeller);
    EXPECT_EQ(PriceText(*parts.fishSeller), "210");
    Tap(*parts.fishSeller);
    EXPECT_EQ(PriceText(*parts.fishSeller), "MAX");
    EXPECT_EQ(parts.fishSeller->Level(), 2);
    // The saved number of groups and the button's level rise together.
    EXPECT_EQ(prefs.GetInt("AgentPopulationLake1"), 2);
}

// Fish first, money second, level last: a listener of the wallet sees the new fish in the lake
// and on the panel while the level is still the old one.
TEST_F(FishSellerTest, PurchaseAddsTheGroupAndPresentsTheFishBeforePaying) {
    StartRegion();
    // Set before subscribing, so that this change does not appear in the order as a payment.
    Money::SetValue(100.0f);
    std::vector<std::string> order;
    auto paid = Money::OnMoneyChanged.Subscribe([&] {
        order.push_back("paid");
        // The one fish the lake starts with plus the new group.
        EXPECT_EQ(parts.agentAdder->CountFish(), 1 + layout.fishPerGroup);
        EXPECT_TRUE(parts.fishOpener->_root->activeSelf());
        EXPECT_EQ(parts.fishOpener->_fishNameDisplay->text, "Dory");
        EXPECT_EQ(parts.fishSeller->Level(), 0);
    });
    auto bought = PriceChanger::OnBuy.Subscribe([&] {
        order.push_back("buy");
        EXPECT_EQ(parts.fishSeller->Level(), 1);
    });
    auto added = FishSeller::OnFishAdded.Subscribe([&] { order.push_back("fish added"); });
    Tap(*parts.fishSeller);
    // These events are static and outlive the test, while the listeners refer to its local vector,
    // so they must be removed before it goes out of scope.
    Money::OnMoneyChanged.Unsubscribe(paid);
    PriceChanger::OnBuy.Unsubscribe(bought);
    FishSeller::OnFishAdded.Unsubscribe(added);
    EXPECT_EQ(order, (std::vector<std::string>{"paid", "buy", "fish added"}));
    // The first group costs 35.
    EXPECT_EQ(Money::Value(), 65.0f);
}

TEST_F(FishSellerTest, IncomeBoostHasNoMaximumAndAnnouncesAfterTheBuy) {
    prefs.SetInt("IncomeBoostLake1", 12);
    StartRegion();
    // Ample for the price at level 12, so the tap is sure to buy.
    Money::SetValue(2e9f);
    EXPECT_NE(PriceText(*parts.incomeBoost), "MAX");
    std::vector<std::string> order;
    auto bought = PriceChanger::OnBuy.Subscribe([&] { order.push_back("buy"); });
    auto boosted = IncomeBoost::OnSpeedBoost.Subscribe([&] { order.push_back("boost"); });
    Tap(*parts.incomeBoost);
    PriceChanger::OnBuy.Unsubscribe(bought);
    IncomeBoost::OnSpeedBoost.Unsubscribe(boosted);
    EXPECT_EQ(parts.incomeBoost->Level(), 13);
    EXPECT_EQ(order, (std::vector<std::string>{"buy", "boost"}));
}

}  // namespace
}  // namespace shoal::game
