/*
 * Tests the automatic player that merges boats and buys upgrades by itself, keeping a record of
 * each purchase. The fixture adds the player to the region scene and connects it to the same
 * buttons and merger that a person would use. Tests steer it through the wallet: an amount below
 * the lowest price makes it wait, and raising the amount lets it buy on its next step.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "RegionFixture.h"
#include "engine/core/Log.h"
#include "game/session/GameTester.h"
#include "game/session/Money.h"

namespace shoal::game {
namespace {

class GameTesterTest : public testing::RegionTest {
  protected:
    GameTesterTest() {
        // Set in the constructor because StartRegion needs it. It copies pointers out of parts, so
        // it may run only once the region's own pieces exist.
        extra = [this](engine::Runtime& rt) {
            tester = &rt.CreateObject("Tester").AddComponent<GameTester>();
            tester->_boatSeller = parts.boatSeller;
            tester->_incomeBoost = parts.incomeBoost;
            tester->_fishSeller = parts.fishSeller;
            tester->_boatMerger = parts.boatMerger;
        };
    }

    // Button names in the order of purchase.
    std::vector<std::string> Names() const {
        std::vector<std::string> names;
        for (const SaveDate& record : tester->Records()) {
            names.push_back(record.Name);
        }
        return names;
    }

    GameTester* tester = nullptr;
};

TEST_F(GameTesterTest, BuysTheCheapestAffordableButtonOncePerFrame) {
    StartRegion();
    Money::SetValue(100.0f);
    tester->StartTest();  // the first step runs at once
    Frames(3);
    // all three start at 35 and the first wins the tie; 30 left is too little for the third
    EXPECT_EQ(Names(), (std::vector<std::string>{"BoatButton", "BoostButton"}));
    EXPECT_EQ(Money::Value(), 30.0f);
    const SaveDate& first = tester->Records()[0];
    EXPECT_EQ(first.Level, 0.0f);
    EXPECT_EQ(first.Price, 35.0f);
    // the first purchase counts from the start of the game: two frames of 0.02 s
    EXPECT_EQ(first.ToString(),
              "Name: BoatButton, Level: 0, Price: 35, CurrentIncome: 0, TimeToUp: 0.04");
    // 30 + 5 is exactly the price of 35, so having just enough counts as affordable.
    Money::AddMoney(5.0f);
    Frames(1);
    EXPECT_EQ(Names().back(), "FishButton");
}

TEST_F(GameTesterTest, RecordsTheStoredIncomeAndTheTimeBetweenPurchases) {
    layout.startBoats = {1, 0, 0};
    StartRegion();
    Frames(1);  // the region has saved its income: 1 per second
    Money::SetValue(35.0f);
    tester->StartTest();
    Frames(10);  // 0.2 s
    // The first purchase used up the money, so nothing could be bought in the ten frames before
    // this.
    Money::SetValue(35.0f);
    Frames(1);
    ASSERT_EQ(tester->Records().size(), 2u);
    EXPECT_EQ(tester->Records()[0].CurrentIncome, 1.0f);
    EXPECT_EQ(tester->Records()[1].CurrentIncome, 2.0f) << "saved after the first purchase";
    // Ten idle frames plus the one that buys: 11 * 0.02 = 0.22 s.
    EXPECT_NEAR(tester->Records()[1].TimeToUp, 11 * frame, 1e-4f);
}

TEST_F(GameTesterTest, MergesWheneverAMergeIsPossible) {
    layout.startBoats = {2, 0, 0};
    StartRegion();
    Money::SetValue(35.0f);
    tester->StartTest();
    Frames(1);
    // Two boats of the first level have become one of the second.
    EXPECT_EQ(BoatCounts(), (std::vector<int>{0, 1, 0}));
}

TEST_F(GameTesterTest, SecondStartWhileRunningOnlySaysSo) {
    StartRegion();
    std::vector<std::string> lines;
    auto logged =
        engine::Log::OnMessage().Subscribe([&](const std::string& text, const std::string&,
                                               engine::LogType) { lines.push_back(text); });
    // An empty wallet keeps the test running without a purchase, so the second start meets one
    // still in progress.
    Money::SetValue(0.0f);
    tester->StartTest();
    tester->StartTest();
    engine::Log::OnMessage().Unsubscribe(logged);
    // The whole list is compared, so the first start has to log nothing.
    EXPECT_EQ(lines, (std::vector<std::string>{"Boat is Started"}));
    Money::SetValue(35.0f);
    Frames(1);
    EXPECT_EQ(tester->Records().size(), 1u) << "one running test, not two";
}

TEST_F(GameTesterTest, StopEndsTheTestAtItsNextStepAndAStartBeginsAgain) {
    StartRegion();
    Money::SetValue(0.0f);
    tester->StartTest();
    Frames(1);
    // Despite its name, this is the call that stops the test.
    tester->SaveDate();
    // Enough for several purchases, so the empty records prove that no further step bought
    // anything.
    Money::SetValue(1000.0f);
    Frames(3);
    EXPECT_TRUE(tester->Records().empty());
    tester->StartTest();
    // No frame has run since the restart, so its first step bought within StartTest.
    EXPECT_EQ(tester->Records().size(), 1u);
}

}  // namespace
}  // namespace shoal::game
