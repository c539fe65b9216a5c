/*
 * Checks the pay for time spent away: how it is worked out at a launch or a return, shown in a
 * panel, collected once, lowered by a server's time and carried over to later runs and regions. A
 * test usually writes the saved stamp with LastPlayed and then calls Launch, which boots a run and
 * opens a region with its own payer. Time away passes only when a test advances the fake clock.
 * Relaunch ends a run but keeps the preferences, through which the next Launch finds what the last
 * one left.
 */
#include <gtest/gtest.h>

#include <chrono>
#include <optional>
#include <string>

#include "GameFixture.h"
#include "engine/core/GameObject.h"
#include "engine/ui/Text.h"
#include "game/session/Level.h"
#include "game/session/Money.h"
#include "game/session/MoneyDisplayHandler.h"
#include "game/session/OpenRegionIncomer.h"
#include "game/session/TimeAwayPayer.h"
#include "tests/support/FakeDeviceClock.h"
#include "tests/support/RecordingSound.h"

namespace shoal::game {
namespace {

using namespace std::chrono_literals;

// The parse result is dereferenced unchecked, so the text must stay in a form that
// ParseSortableStamp accepts.
const WallClock::time_point Noon = *ParseSortableStamp("2026-12-30 12:00:00Z");

// A backend whose answer the test hands over when it likes.
class FakeServerClock final : public platform::IServerClock {
  public:
    // Asking changes nothing but the count. Until a test sets `now`, there is no answer, as when
    // the device is offline.
    void Request() override { ++requests; }
    std::optional<WallClock::time_point> Now() override { return now; }

    int requests = 0;
    std::optional<WallClock::time_point> now;
};

// Lake1 and Lake2 opened, earning 4 and 6 a second: 10 a second, half of it paid, for at most
// eight hours. Each region scene has its own payer and panel, as the game's scenes do.
class TimeAwayPayerTest : public testing::GameFixture {
  protected:
    TimeAwayPayerTest() {
        platform::Platform::InstallDeviceClock(&clock);
        // Written before any run starts, as a saved game would have them. Each key is a prefix
        // followed by the region's name.
        prefs.SetInt(std::string(" kslfnsdkflnsdlfksdnlfkvsdflvfsflkn") + "Lake1", 1);
        prefs.SetInt(std::string(" kslfnsdkflnsdlfksdnlfkvsdflvfsflkn") + "Lake2", 1);
        prefs.SetInt(std::string(Level::IncomeKey) + "Lake1", 4);
        prefs.SetInt(std::string(Level::IncomeKey) + "Lake2", 6);
    }
    // The run has to end while the clock and the server still exist, because its components point
    // at them. Members of this class are destroyed before those of the base fixture, so without
    // this the runtime would outlive both.
    void TearDown() override { runtime.reset(); }

    void LastPlayed(WallClock::duration beforeNow) {
        // Takes effect only if written before Launch, which replaces the stamp with the current
        // time.
        prefs.SetString(OpenRegionIncomer::LastTimeInGame,
                        FormatSortableStamp(clock.Now() - beforeNow));
    }

    void Launch() {
        // Runs for each region that loads, so `payer` is the one in the region opened last; after
        // LoadScene(2) the tests read the new payer.
        auto region = [this](engine::Runtime& rt) {
            engine::GameObject& panel = rt.CreateObject("TimeAwayPanel");
            payer = &rt.CreateObject("TimeAwayPayer").AddComponent<TimeAwayPayer>();
            payer->_root = &panel;
            payer->_amount = &panel.AddComponent<engine::Text>();
            payer->_away =
                &rt.CreateObject("Title", &panel.transform()).AddComponent<engine::Text>();
            // At least 60 s away, at most 8 h = 28800 s counted, and half of the income paid.
            payer->rules = {60.0, 8.0 * 3600.0, 0.5};
            payer->serverClock = &server;
            // Hidden from the start, so a panel that a test finds shown was opened by the payer.
            panel.SetActive(false);
        };
        runtime->scenes().SetBuildList({{"Scenes/Startup.scene", {}},
                                        {"Scenes/Lake1.scene", region},
                                        {"Scenes/Lake2.scene", region}});
        runtime->Boot();
        // Zeroed before the region loads, so what a test reads afterwards was paid in this run.
        Money::SetValue(0.0f);
        runtime->scenes().LoadScene(1);
        Frames(2);
    }

    bool PanelShown() const { return payer->_root->activeSelf(); }

    shoal::testing::FakeDeviceClock clock{Noon};
    FakeServerClock server;
    TimeAwayPayer* payer = nullptr;
    shoal::testing::RecordingSound heard;
};

TEST_F(TimeAwayPayerTest, ALaunchShowsWhatTheOpenedRegionsEarnedAndOneTapPaysItOnce) {
    LastPlayed(1h);
    Launch();
    ASSERT_TRUE(PanelShown());
    EXPECT_DOUBLE_EQ(payer->pending(), 10.0 * 3600.0 * 0.5);
    EXPECT_EQ(payer->_away->text, "You were away 1 h; your lakes earned");

    payer->Collect();
    EXPECT_EQ(Money::Value(), 18000.0f);
    EXPECT_FALSE(PanelShown());
    payer->Collect();
    EXPECT_EQ(Money::Value(), 18000.0f) << "a second tap pays nothing more";
}

TEST_F(TimeAwayPayerTest, CollectingSoundsACoinAndATapWithNothingToPayIsSilent) {
    // Install takes the services as a set, so the fixture's preferences are passed again beside
    // the recorder. It has to come before Launch.
    platform::Platform::Install({&prefs, nullptr, nullptr, nullptr, &heard});
    LastPlayed(1h);
    Launch();
    payer->Collect();
    payer->Collect();
    EXPECT_EQ(heard.played, std::vector{platform::SoundEffect::TimeAwayPay});
}

TEST_F(TimeAwayPayerTest, TheAmountCountsUpToTheOfferAndATapMeanwhilePaysAllOfIt) {
    LastPlayed(1h);
    Launch();
    // "600" or "9.4k": the two forms an amount under 18k takes.
    const auto shown = [this] {
        const std::string& text = payer->_amount->text;
        return std::stod(text) * (text.ends_with('k') ? 1000.0 : 1.0);
    };
    const double early = shown();
    EXPECT_GT(early, 0.0);
    EXPECT_LT(early, 18000.0 * 0.2) << "two frames into the count";
    // Half of the count in frames of 0.02 s. The cast drops a fraction of a frame, which the two
    // extra frames further down make up for.
    Frames(static_cast<int>(TimeAwayPayer::CountUpSeconds / 0.02 / 2));
    EXPECT_GT(shown(), early);
    EXPECT_LT(shown(), 18000.0);
    Frames(static_cast<int>(TimeAwayPayer::CountUpSeconds / 0.02 / 2) + 2);
    EXPECT_EQ(payer->_amount->text, MoneyDisplayHandler::CastMoney(18000.0f));

    Relaunch();
    LastPlayed(1h);
    Launch();
    payer->Collect();
    // The first run's 18000 was never collected and is still owed; the new hour adds its own
    // 18000.
    EXPECT_EQ(Money::Value(), 18000.0f + 18000.0f) << "the count is only the look";
}

TEST_F(TimeAwayPayerTest, ACappedTimeAwaySaysHowLongAndHowMuchOfItEarned) {
    LastPlayed(11h);
    Launch();
    // The text names both the real absence and the part that was paid; the pay itself stops at
    // 28800 s x 10 x 0.5 = 144000.
    EXPECT_EQ(payer->_away->text, "You were away 11 h; your lakes earned for 8 h");
    EXPECT_DOUBLE_EQ(payer->pending(), 10.0 * 8 * 3600.0 * 0.5);
}

struct DurationCase {
    double seconds;
    const char* text;
};

class DurationTextTest : public ::testing::TestWithParam<DurationCase> {};

TEST_P(DurationTextTest, SaysTheTimeInThePlainestUnits) {
    EXPECT_EQ(DurationText(GetParam().seconds), GetParam().text);
}

// Times are cut, not rounded: 3599 s is still 59 min. Minutes stand beside 3 hours but are dropped
// beside 11, hours run on to at least 47, and three days drop the 100 s left over.
INSTANTIATE_TEST_SUITE_P(
    Durations, DurationTextTest,
    ::testing::Values(DurationCase{61.0, "1 min"}, DurationCase{2700.0, "45 min"},
                      DurationCase{3599.0, "59 min"}, DurationCase{3600.0, "1 h"},
                      DurationCase{3 * 3600.0 + 1200.0, "3 h 20 min"},
                      DurationCase{11 * 3600.0 + 1200.0, "11 h"}, DurationCase{47 * 3600.0, "47 h"},
                      DurationCase{3 * 86400.0 + 100.0, "3 days"}));

TEST(AwayTextTest, NamesTheCapOnlyWhereItCutThePay) {
    EXPECT_EQ(AwayText(3 * 3600.0, 2 * 3600.0), "You were away 3 h; your lakes earned for 2 h");
    EXPECT_EQ(AwayText(1800.0, 1800.0), "You were away 30 min; your lakes earned");
    // With no time to name, the sentence leaves the duration out.
    EXPECT_EQ(AwayText(0.0, 0.0), "While you were away your lakes earned");
}

TEST_F(TimeAwayPayerTest, ALaunchUsesUpTheStampSoTheNextLaunchRightAfterPaysNothing) {
    LastPlayed(3h);
    Launch();
    ASSERT_TRUE(PanelShown());
    payer->Collect();
    // The launch has already replaced the stamp of three hours ago, before any quit could do so.
    EXPECT_EQ(prefs.GetString(OpenRegionIncomer::LastTimeInGame, ""), FormatSortableStamp(Noon));

    // Killed rather than quit: nothing stamps the end of the run.
    Relaunch();
    clock.Advance(10s);
    // Only 10 s have passed since the new stamp, less than the minimum of 60 s. With the old stamp
    // the three hours would be paid twice.
    Launch();
    EXPECT_FALSE(PanelShown());
    EXPECT_EQ(payer->pending(), 0.0);
}

TEST_F(TimeAwayPayerTest, PlayRenewsTheStampSoAKilledRunIsNotTakenForTimeAway) {
    Launch();
    for (int i = 0; i < 20; ++i) {  // ten minutes of play
        clock.Advance(30s);
        // The frame after each advance is what gives the run a chance to renew the stamp.
        Frames(1);
    }
    Relaunch();
    clock.Advance(20s);
    Launch();
    // At most 30 + 20 = 50 s lie between the last renewal and this launch, under the minimum of 60
    // s. Without renewals it would be 620 s, which pays.
    EXPECT_FALSE(PanelShown()) << "the last renewal was at most half a minute before the kill";
}

TEST_F(TimeAwayPayerTest, AnotherRegionOpenedInTheSameRunPaysNoTimeAway) {
    LastPlayed(2h);
    Launch();
    payer->Collect();
    clock.Advance(20min);  // played, not away; no frame renewed the stamp
    runtime->scenes().LoadScene(2);
    Frames(2);
    EXPECT_FALSE(PanelShown());
    // Only the two hours before the launch: 7200 x 10 x 0.5. The 20 minutes of play would have
    // added 6000 had the second region measured them.
    EXPECT_EQ(Money::Value(), 36000.0f);
}

TEST_F(TimeAwayPayerTest, PayNotCollectedBeforeTheRunEndsIsOfferedAgainAtTheNextLaunch) {
    LastPlayed(1h);
    Launch();
    ASSERT_DOUBLE_EQ(payer->pending(), 18000.0);

    Relaunch();  // quit or killed with the panel still up
    clock.Advance(10s);
    server.now = Noon;  // the backend saw no time pass: what was offered stays offered
    Launch();
    ASSERT_TRUE(PanelShown());
    EXPECT_DOUBLE_EQ(payer->pending(), 18000.0);
    payer->Collect();
    EXPECT_EQ(Money::Value(), 18000.0f);

    Relaunch();
    Launch();
    // Launch sets the money to zero but not the saved offer, so the panel would show if collecting
    // had left the offer in the preferences.
    EXPECT_FALSE(PanelShown()) << "collected pay is not offered again";
}

TEST_F(TimeAwayPayerTest, PayNotCollectedInOneRegionIsOfferedInTheRegionOpenedNext) {
    LastPlayed(1h);
    Launch();
    runtime->scenes().LoadScene(2);
    Frames(2);
    // This is a different payer from the one that made the offer, so the offer has to outlive the
    // scene it was made in.
    ASSERT_TRUE(PanelShown());
    EXPECT_DOUBLE_EQ(payer->pending(), 18000.0);
    payer->Collect();
    EXPECT_EQ(Money::Value(), 18000.0f);
}

struct ReturnCase {
    const char* name;
    WallClock::duration paused;
    double money;
};

class TimeAwayReturnTest : public TimeAwayPayerTest,
                           public ::testing::WithParamInterface<ReturnCase> {};

TEST_P(TimeAwayReturnTest, AReturnFromTheBackgroundPaysForThePause) {
    Launch();
    // Makes sure that whatever is offered below comes from the pause and not from the launch.
    ASSERT_FALSE(PanelShown()) << "a first launch has no stamp";
    runtime->SetPaused(true);
    clock.Advance(GetParam().paused);
    runtime->SetPaused(false);
    Frames(1);
    EXPECT_EQ(PanelShown(), GetParam().money > 0.0);
    EXPECT_DOUBLE_EQ(payer->pending(), GetParam().money);
}

// 300 s x 10 x 0.5 = 1500; 30 s is under the minimum; a day is cut to 8 h, so 28800 x 10 x 0.5 =
// 144000.
INSTANTIATE_TEST_SUITE_P(Pauses, TimeAwayReturnTest,
                         ::testing::Values(ReturnCase{"five_minutes", 5min, 1500.0},
                                           ReturnCase{"half_a_minute", 30s, 0.0},
                                           ReturnCase{"a_day", 24h, 144000.0}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(TimeAwayPayerTest, AServerAnswerAfterTheLaunchLowersTheShownOffer) {
    LastPlayed(5h);  // the device clock was moved four hours forward
    Launch();
    EXPECT_EQ(server.requests, 1);
    ASSERT_DOUBLE_EQ(payer->pending(), 90000.0);

    // The stamp reads five hours before noon, so by the server's time only one hour has passed and
    // 90000 falls to 18000. The next frame picks the answer up.
    server.now = Noon - 4h;
    Frames(1);
    EXPECT_TRUE(PanelShown());
    EXPECT_DOUBLE_EQ(payer->pending(), 18000.0);
    EXPECT_EQ(payer->_away->text, "You were away 1 h; your lakes earned");
    Frames(static_cast<int>(TimeAwayPayer::CountUpSeconds / 0.02) + 1);
    EXPECT_EQ(payer->_amount->text, MoneyDisplayHandler::CastMoney(18000.0f));
    payer->Collect();
    EXPECT_EQ(Money::Value(), 18000.0f);
}

TEST_F(TimeAwayPayerTest, AServerAnswerThatSawMoreTimePassRaisesNothing) {
    LastPlayed(1h);
    Launch();
    // By the server's time the absence would be seven hours; the device's one hour is shorter and
    // stands.
    server.now = Noon + 6h;
    Frames(1);
    EXPECT_DOUBLE_EQ(payer->pending(), 18000.0);
}

struct LateAnswerCase {
    const char* name;
    WallClock::duration serverAfterDevice;  // the answer's time against the device's then
};

class TimeAwayLateAnswerTest : public TimeAwayPayerTest,
                               public ::testing::WithParamInterface<LateAnswerCase> {};

// Offered offline for an hour; half an hour of play later the backend answers with a time at or
// past the device's: measured then, the absence would look an hour and a half long.
TEST_P(TimeAwayLateAnswerTest, ALateAnswerAtOrAfterTheDeviceTimeRaisesNoOfferMadeOffline) {
    LastPlayed(1h);
    Launch();
    ASSERT_DOUBLE_EQ(payer->pending(), 18000.0);
    clock.Advance(30min);
    // Measured against this answer, the absence would be at least 1.5 h and pay 27000 or more; the
    // offer has to keep the hour measured at launch.
    server.now = clock.Now() + GetParam().serverAfterDevice;
    Frames(1);
    EXPECT_DOUBLE_EQ(payer->pending(), 18000.0);
    // The shown amount counts up to the offer; once it has, it shows the offer made offline.
    Frames(static_cast<int>(TimeAwayPayer::CountUpSeconds / 0.02) + 1);
    EXPECT_EQ(payer->_amount->text, MoneyDisplayHandler::CastMoney(18000.0f));
}

INSTANTIATE_TEST_SUITE_P(Answers, TimeAwayLateAnswerTest,
                         ::testing::Values(LateAnswerCase{"equal_to_the_device_time", 0s},
                                           LateAnswerCase{"after_the_device_time", 2h}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(TimeAwayPayerTest, AServerAnswerThatSawNoTimeAwayTakesThePanelAway) {
    LastPlayed(5h);
    Launch();
    ASSERT_TRUE(PanelShown());
    // Ten seconds after the stamp, so the absence falls below the minimum and the whole offer
    // goes.
    server.now = Noon - 5h + 10s;
    Frames(1);
    EXPECT_FALSE(PanelShown());
    payer->Collect();
    EXPECT_EQ(Money::Value(), 0.0f);
}

TEST_F(TimeAwayPayerTest, WhatWasCollectedBeforeTheServerAnsweredStaysPaid) {
    LastPlayed(5h);
    Launch();
    payer->Collect();
    // Would have cut an open offer to 18000, but this one has already been collected and nothing
    // is taken back.
    server.now = Noon - 4h;
    Frames(1);
    EXPECT_EQ(Money::Value(), 90000.0f);
    EXPECT_FALSE(PanelShown());
}

TEST_F(TimeAwayPayerTest, AReturnAfterTheServerAnsweredIsBoundedAtOnce) {
    server.now = Noon;
    Launch();
    runtime->SetPaused(true);
    clock.Advance(3h);  // the device clock moves; the server's saw ten minutes
    server.now = Noon + 10min;
    runtime->SetPaused(false);
    // No frame runs between the return and this check, so the server's limit has to apply during
    // the return itself: 600 s and not three hours.
    EXPECT_DOUBLE_EQ(payer->pending(), 10.0 * 600.0 * 0.5);
}

}  // namespace
}  // namespace shoal::game
