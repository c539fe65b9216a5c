/*
 * Tests the shared behaviour of shop buttons on an income-boost button: its price by level, its
 * grey look and the saving of its level. Stored levels go in before StartInLake, since the button
 * reads them as the region starts, and the wallet is set afterwards. A tap that the wallet can pay
 * takes the money, raises and saves the level, shows the next price and raises OnBuy; otherwise
 * nothing changes.
 */
#include <gtest/gtest.h>

#include <sstream>

#include "GameFixture.h"
#include "ShopButtons.h"
#include "game/session/Money.h"
#include "game/session/MoneyDisplayHandler.h"
#include "game/shop/IncomeBoost.h"
#include "tests/support/CaseName.h"

namespace shoal::game {
namespace {

using testing::LooksGrey;
using testing::MakeShopButton;
using testing::PriceText;
using testing::Tap;

class PriceChangerTest : public testing::GameFixture {
  protected:
    // OnBuy is static and shared by the whole test program, so the destructor removes this
    // callback before the fixture goes away.
    PriceChangerTest() {
        buys = PriceChanger::OnBuy.Subscribe([this] { ++buyCount; });
    }
    ~PriceChangerTest() override { PriceChanger::OnBuy.Unsubscribe(buys); }

    // Two regions with one income-boost button each.
    void StartInLake(int buildIndex, float startPrice = 35.0f, float increase = 15.0f) {
        auto lake = [this, startPrice, increase](engine::Runtime& rt) {
            // Building a region sets the pointer to its new button, so after a change of region
            // the tests look at the new one. The prices are filled in here, before the button
            // starts and shows them.
            button = &MakeShopButton<IncomeBoost>(rt, "Boost");
            button->_startPrise = startPrice;
            button->_priceIncrease = increase;
        };
        runtime->scenes().SetBuildList({{"Scenes/Startup.scene", {}},
                                        {"Scenes/Lake1.scene", lake},
                                        {"Scenes/Lake2.scene", lake}});
        runtime->Boot();
        runtime->scenes().LoadScene(buildIndex);
        Frames(2);  // the load ends the first frame, the scene starts in the second
    }

    IncomeBoost* button = nullptr;
    int buyCount = 0;
    engine::Subscription buys;
};

struct PriceCase {
    float startPrice;
    float increase;
    int level;
    float price;
};

class PriceSequenceTest : public PriceChangerTest,
                          public ::testing::WithParamInterface<PriceCase> {};

TEST_P(PriceSequenceTest, PriceOfTheSavedLevelIsShownAtStart) {
    const PriceCase& c = GetParam();
    prefs.SetInt("IncomeBoostLake1", c.level);
    StartInLake(1, c.startPrice, c.increase);
    EXPECT_EQ(button->Level(), c.level);
    EXPECT_EQ(button->CurrentPrice(), c.price);
    EXPECT_EQ(PriceText(*button), MoneyDisplayHandler::CastMoney(c.price));
}

// The prices equal the start price times the sum of the growth's powers from the level to twice
// the level. For 35, 15 and level 1 that is 35 x (15 + 225) = 8400; for 10, 2 and level 3 it is 10
// x (8 + 16 + 32 + 64) = 1200. At level 0 the sum is 1.
INSTANTIATE_TEST_SUITE_P(Levels, PriceSequenceTest,
                         ::testing::Values(PriceCase{35, 15, 0, 35}, PriceCase{35, 15, 1, 8400},
                                           PriceCase{35, 15, 2, 1897875}, PriceCase{10, 2, 3, 1200},
                                           PriceCase{100, 1.5f, 1, 375}),
                         [](const auto& info) {
                             // The text contains spaces and, for 1.5, a dot. Test names do not
                             // allow these, so it goes through CaseName.
                             std::ostringstream text;
                             text << "Start " << info.param.startPrice << " Growth "
                                  << info.param.increase << " Level " << info.param.level;
                             return shoal::testing::CaseName(text.str());
                         });

TEST_F(PriceChangerTest, FreshRegionStartsAtLevelZeroWithTheStartPrice) {
    StartInLake(1);
    EXPECT_EQ(button->Level(), 0);
    EXPECT_EQ(button->CurrentPrice(), 35.0f);
    EXPECT_EQ(PriceText(*button), "35");
    EXPECT_FALSE(LooksGrey(*button)) << "the first wallet of 40 affords 35";
}

TEST_F(PriceChangerTest, WalletEqualToThePriceBuysAndSavesTheLevelUnderClassAndRegion) {
    StartInLake(1);
    Money::SetValue(35.0f);
    Tap(*button);
    EXPECT_EQ(Money::Value(), 0.0f);
    EXPECT_EQ(button->Level(), 1);
    EXPECT_EQ(prefs.GetInt("IncomeBoostLake1", -1), 1);
    // The key carries the name of the concrete button class, so different kinds of button in one
    // region keep separate levels.
    EXPECT_FALSE(prefs.HasKey("PriceChangerLake1"));
    EXPECT_EQ(button->CurrentPrice(), 8400.0f);
    EXPECT_EQ(PriceText(*button), "8.4k");
    // The tap left 0 in the wallet against a new price of 8400.
    EXPECT_TRUE(LooksGrey(*button));
    EXPECT_EQ(buyCount, 1);
}

TEST_F(PriceChangerTest, UnaffordableTapChangesNothing) {
    StartInLake(1);
    Money::SetValue(34.9f);
    EXPECT_TRUE(LooksGrey(*button)) << "34.9 reads as 34";
    Tap(*button);
    // The fraction is lost although nothing was bought, so the wallet shows 34 and not 34.9.
    EXPECT_EQ(Money::Value(), 34.0f);
    EXPECT_EQ(button->Level(), 0);
    EXPECT_FALSE(prefs.HasKey("IncomeBoostLake1"));
    EXPECT_EQ(buyCount, 0);
}

TEST_F(PriceChangerTest, LookFollowsTheWalletBothWays) {
    StartInLake(1);
    Money::SetValue(10.0f);
    EXPECT_TRUE(LooksGrey(*button));
    // 10 + 25 makes exactly 35, and a wallet equal to the price is enough.
    Money::AddMoney(25.0f);
    EXPECT_FALSE(LooksGrey(*button));
}

TEST_F(PriceChangerTest, LevelIsKeptPerRegionAndRestoredOnReentry) {
    StartInLake(1);
    Money::SetValue(100.0f);
    Tap(*button);
    runtime->scenes().LoadScene(2);
    Frames(2);
    EXPECT_EQ(button->Level(), 0) << "another region keeps its own level";
    EXPECT_EQ(button->CurrentPrice(), 35.0f);
    runtime->scenes().LoadScene(1);
    // Two frames again, one to finish the load and one to start the region, before the new button
    // is read.
    Frames(2);
    EXPECT_EQ(button->Level(), 1);
    EXPECT_EQ(button->CurrentPrice(), 8400.0f);
    EXPECT_EQ(PriceText(*button), "8.4k");
}

TEST_F(PriceChangerTest, TutorialPriceQueryReadsTheCurrentLevelsPrice) {
    prefs.SetInt("IncomeBoostLake1", 1);
    StartInLake(1);
    EXPECT_EQ(button->CountProgress(), 8400.0f);
}

TEST_F(PriceChangerTest, DisabledButtonIgnoresTheWalletUntilEnabledAgain) {
    StartInLake(1);
    button->SetEnabled(false);
    Money::SetValue(0.0f);
    // The first wallet of 40 left the button affordable. While disabled it does not react to the
    // empty wallet and keeps that look.
    EXPECT_FALSE(LooksGrey(*button));
    prefs.SetInt("IncomeBoostLake1", 2);
    button->SetEnabled(true);
    EXPECT_EQ(button->Level(), 2) << "the level is read again on every enable";
    // A changed wallet turns the button grey again, which shows that enabling restored its link to
    // the wallet.
    Money::SetValue(1.0f);
    EXPECT_TRUE(LooksGrey(*button));
}

}  // namespace
}  // namespace shoal::game
