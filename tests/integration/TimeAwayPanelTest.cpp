/*
 * Checks the pay for time spent away by quitting a game and launching it again under a device
 * clock that the test moves by hand. SetUp leaves a saved game with a known income; a test then
 * moves the clock, launches, and reads the panel, the pending pay and the wallet. The preferences
 * and the clock belong to the fixture side and outlast each launch, which is how the time away
 * reaches the next one.
 */
#include "tests/integration/GameSession.h"

#include <algorithm>
#include <chrono>
#include <vector>

#include "game/session/Level.h"
#include "game/session/Money.h"
#include "game/session/MoneyDisplayHandler.h"
#include "game/session/TimeAwayPayer.h"
#include "tests/support/FakeDeviceClock.h"

namespace shoal::integration {
namespace {

using namespace std::chrono_literals;

// A player with boats on Lake1 who quit the game at noon.
class TimeAwayPanelTest : public GameSession {
  protected:
    void SetUp() override {
        deviceClock = &clock;
        for (int lane = 0; lane < 3; ++lane) {
            prefs.SetInt("Lake1fksjfkhsasd3141k" + std::to_string(lane), 2);
        }
        Launch();
        Quit();
        income = prefs.GetInt(std::string(game::Level::IncomeKey) + "Lake1", 0);
        // With no income the expected pay would be zero and the tests would prove nothing.
        ASSERT_GT(income, 0);
    }

    game::TimeAwayPayer& Payer() { return Find<game::TimeAwayPayer>(); }
    bool PanelShown() { return Payer()._root->activeSelf(); }

    // Every rise of the wallet from now on.
    void WatchWallet() {
        // The handler moves before_ on at every change, so each entry is a single step: a wallet
        // going 100, 130, 150 records 30 and 20.
        before_ = game::Money::Value();
        watching_ = game::Money::OnMoneyChanged.Subscribe([this] {
            rises.push_back(game::Money::Value() - before_);
            before_ = game::Money::Value();
        });
    }
    // The game quits while its clock is still there.
    void TearDown() override {
        // The handler captures this fixture, so it must be gone before the fixture is.
        game::Money::OnMoneyChanged.Unsubscribe(watching_);
        Quit();
    }

    shoal::testing::FakeDeviceClock clock{std::chrono::sys_days(std::chrono::December / 30 / 2026) +
                                          12h};
    int income = 0;
    std::vector<float> rises;

  private:
    float before_ = 0.0f;
    engine::Subscription watching_;
};

TEST_F(TimeAwayPanelTest, TheNextLaunchShowsThePayForTheTimeAwayAndOneTapCollectsItOnce) {
    clock.Advance(2h);
    Launch();
    game::TimeAwayPayer& payer = Payer();
    ASSERT_TRUE(PanelShown());
    // Two hours are 7200 s, cut to the cap if that is lower. An income of 10 at a rate of 0.5,
    // uncapped, would give 36000.
    const double expected = income * std::min(7200.0, payer.rules.capSeconds) * payer.rules.rate;
    ASSERT_GT(expected, 0.0);
    EXPECT_DOUBLE_EQ(payer.pending(), expected);
    EXPECT_EQ(payer._away->text, "You were away 2 h; your lakes earned");
    // The amount counts up on screen, so its text is final only once that time has passed.
    Seconds(game::TimeAwayPayer::CountUpSeconds + 0.1);
    EXPECT_EQ(payer._amount->text,
              game::MoneyDisplayHandler::CastMoney(static_cast<float>(expected)));

    WatchWallet();
    Tap(*payer._root);
    EXPECT_FALSE(PanelShown());
    Tap(*payer._root);
    Seconds(2.0);
    // Other income may also raise the wallet in these seconds, so only steps of exactly the
    // expected size are counted.
    EXPECT_EQ(std::count(rises.begin(), rises.end(), static_cast<float>(expected)), 1)
        << "one payment of the amount shown";
    EXPECT_EQ(payer.pending(), 0.0);

    const float wallet = game::Money::Value();
    Quit();
    EXPECT_EQ(prefs.GetFloat(game::Money::SaveKey, 0.0f), wallet) << "the pay is saved";

    clock.Advance(5s);
    Launch();
    EXPECT_FALSE(PanelShown()) << "a launch right after pays nothing";
    EXPECT_GE(game::Money::Value(), wallet);
    // The running game may earn a little after the launch, but less than a second full payment.
    EXPECT_LT(game::Money::Value(), wallet + static_cast<float>(expected));
}

TEST_F(TimeAwayPanelTest, AClockSetBackBeforeTheLaunchShowsNoPanel) {
    clock.Advance(-3h);
    Launch();
    EXPECT_FALSE(PanelShown());
    EXPECT_EQ(Payer().pending(), 0.0);
}

}  // namespace
}  // namespace shoal::integration
