/*
 * Plays through the reward button, the interstitial timer and the speed buttons against a scripted
 * ads service, so the test decides when an ad ends and how. StartWithIncome saves the region's
 * income, builds the scene and sets the money to zero; a tap then leaves a callback in the script,
 * and Finish calls it with the result. Frames moves the game on by fiftieths of a second. The ads
 * override and the time scale are global, so the fixture puts both back when a test ends.
 */
#include <gtest/gtest.h>

#include <optional>

#include "GameFixture.h"
#include "engine/core/Time.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Text.h"
#include "game/session/Level.h"
#include "game/session/Money.h"
#include "game/shop/AdsCanvasManager.h"
#include "game/shop/FreeMoney.h"
#include "game/shop/GameAds.h"
#include "game/shop/SpeedUpController.h"
#include "tests/support/RecordingSound.h"

namespace shoal::game {
namespace {

// The ads facade as the game sees it: ready when told, and each show waits for the test.
class ScriptedAds final : public sdk::IAdsService {
  public:
    bool rewardedReady = true;
    int rewardedShows = 0;
    // Kept in real time because the time scale would stretch or shrink the gaps between requests.
    std::vector<double> interstitialRequests;  // real time of each request
    ShowCallback pending;

    void ShowBanner() override {}
    void HideBanner() override {}
    void ShowMrec() override {}
    void HideMrec() override {}
    void ShowInterstitial(const std::string&, ShowCallback action,
                          std::optional<sdk::LevelContext>) override {
        interstitialRequests.push_back(engine::Runtime::Current().time().realtimeSinceStartup);
        // The interstitial ends unshown within the request itself, so the game never waits for the
        // test here, unlike with a rewarded ad.
        action(false);
    }
    bool IsInterstitialReady() override { return false; }
    bool IsInterstitialReadyForShow() override { return false; }
    void ShowRewardedAd(const std::string& id, ShowCallback action,
                        std::optional<sdk::LevelContext>) override {
        EXPECT_EQ(id, "rewarded-id");
        ++rewardedShows;
        pending = std::move(action);
    }
    bool IsRewardedAdReady() override { return rewardedReady; }

    // Needs a show that is still pending. The callback is taken out before it runs, so a new
    // request made from inside it is kept and not wiped afterwards.
    void Finish(bool result) { std::exchange(pending, nullptr)(result); }
};

class AdRewards : public testing::GameFixture {
  protected:
    static constexpr const char* Region = "Scenes/Lake1.scene";
    static constexpr const char* RegionName = "Lake1";

    AdRewards() { GameAds::Override(&ads); }
    ~AdRewards() override {
        // Runs while the member is still alive, so the game is never left with a pointer to a
        // destroyed service.
        GameAds::Override(nullptr);
        engine::Time::SetTimeScale(1.0f);
    }

    void StartWithIncome(int income) {
        // Saved under the region's own key before the scene starts, so the button finds the income
        // from its first frame on.
        prefs.SetInt(std::string(Level::IncomeKey) + RegionName, income);
        StartInRegion(Region, [this](engine::Runtime& rt) {
            auto& object = rt.CreateObject("FreeMoney");
            freeMoney = &object.AddComponent<FreeMoney>();
            freeMoney->IncomeText = &rt.CreateObject("Label").AddComponent<engine::Text>();
            freeMoney->canvasGroup = &object.AddComponent<engine::CanvasGroup>();
            auto& manager = rt.CreateObject("AdsCanvasManager").AddComponent<AdsCanvasManager>();
            manager.adsCanvas = &rt.CreateObject("AdsCanvas");
            adsCanvas = manager.adsCanvas;
            speed = &rt.CreateObject("Speed").AddComponent<SpeedUpController>();
            speed->_text = &rt.CreateObject("SpeedLabel").AddComponent<engine::Text>();
        });
        // Set after the start, so that what a test reads later is the ad's pay alone.
        Money::SetValue(0.0f);
    }
    const std::string& Label() const { return freeMoney->IncomeText->text; }

    ScriptedAds ads;
    FreeMoney* freeMoney = nullptr;
    SpeedUpController* speed = nullptr;
    engine::GameObject* adsCanvas = nullptr;
};

TEST_F(AdRewards, TheButtonOffersAndPaysFiveTimesTheRegionIncome) {
    StartWithIncome(37);
    Frames(2);
    // Five times the income of 37.
    EXPECT_EQ(Label(), "185");
    freeMoney->OnFreeMoneyButtonClicked();
    EXPECT_EQ(Label(), "Loading Ad...");
    ads.Finish(true);
    EXPECT_EQ(Money::Value(), 185.0f);
    // All three are needed to put the button away: with alpha alone it would be invisible but
    // could still catch taps.
    EXPECT_EQ(freeMoney->canvasGroup->alpha, 0.0f);
    EXPECT_FALSE(freeMoney->canvasGroup->interactable);
    EXPECT_FALSE(freeMoney->canvasGroup->blocksRaycasts);
}

TEST_F(AdRewards, APaidRewardSoundsACoinAndAFailedOneNothing) {
    shoal::testing::RecordingSound heard;
    platform::Platform::Install({&prefs, nullptr, nullptr, nullptr, &heard});
    StartWithIncome(37);
    freeMoney->OnFreeMoneyButtonClicked();
    ads.Finish(false);
    EXPECT_TRUE(heard.played.empty());
    // The button needs a frame to come back from its failed state before it is tapped again.
    Frames(1);
    freeMoney->OnFreeMoneyButtonClicked();
    ads.Finish(true);
    EXPECT_EQ(heard.played, std::vector{platform::SoundEffect::Coin});
    // The runtime outlives this test's sound output.
    platform::Platform::Install({&prefs, nullptr, nullptr, nullptr});
}

TEST_F(AdRewards, ATapWhileRequestedOrRestingDoesNothing) {
    StartWithIncome(37);
    freeMoney->OnFreeMoneyButtonClicked();
    // The first ad is still pending, so this tap must not ask for a second one.
    freeMoney->OnFreeMoneyButtonClicked();
    EXPECT_EQ(ads.rewardedShows, 1);
    ads.Finish(true);
    // 59 of the 60 seconds of rest; the two seconds further down lead past its end.
    Frames(50 * 59);
    freeMoney->OnFreeMoneyButtonClicked();
    EXPECT_EQ(ads.rewardedShows, 1);
    Frames(50 * 2);  // the minute of rest is over
    EXPECT_EQ(freeMoney->canvasGroup->alpha, 1.0f);
    freeMoney->OnFreeMoneyButtonClicked();
    EXPECT_EQ(ads.rewardedShows, 2);
}

TEST_F(AdRewards, TheRewardIsTakenAgainWhenTheAdEnds) {
    StartWithIncome(37);
    freeMoney->OnFreeMoneyButtonClicked();
    prefs.SetInt(std::string(Level::IncomeKey) + RegionName, 40);  // a purchase while the ad shows
    ads.Finish(true);
    // Five times the new income of 40. Paying the amount offered at the tap would give 185.
    EXPECT_EQ(Money::Value(), 200.0f);
}

TEST_F(AdRewards, AnAdWithoutRewardPaysNothingAndTheButtonCanBeTappedAgain) {
    StartWithIncome(37);
    freeMoney->OnFreeMoneyButtonClicked();
    ads.Finish(false);
    EXPECT_EQ(Label(), "Ad Failed");
    EXPECT_EQ(Money::Value(), 0.0f);
    Frames(1);
    EXPECT_EQ(Label(), "185");
    freeMoney->OnFreeMoneyButtonClicked();
    EXPECT_EQ(ads.rewardedShows, 2);
}

TEST_F(AdRewards, ARegionEarningNothingHidesTheButtonAndAsksForNoAd) {
    // Five times nothing is nothing to offer, so the button hides until there is an income.
    StartWithIncome(0);
    Frames(2);
    EXPECT_EQ(freeMoney->canvasGroup->alpha, 0.0f);
    EXPECT_FALSE(freeMoney->canvasGroup->blocksRaycasts);
    freeMoney->OnFreeMoneyButtonClicked();
    EXPECT_EQ(ads.rewardedShows, 0);
    prefs.SetInt(std::string(Level::IncomeKey) + RegionName, 3);  // the first boat
    // One frame is enough, since the button follows the saved income while it runs and needs no
    // event.
    Frames(1);
    EXPECT_EQ(freeMoney->canvasGroup->alpha, 1.0f);
    EXPECT_EQ(Label(), "15");
    freeMoney->OnFreeMoneyButtonClicked();
    EXPECT_EQ(ads.rewardedShows, 1);
}

TEST_F(AdRewards, NoReadyAdNoRequest) {
    StartWithIncome(0);
    ads.rewardedReady = false;
    freeMoney->OnFreeMoneyButtonClicked();
    EXPECT_EQ(ads.rewardedShows, 0);
    EXPECT_FALSE(freeMoney->isAdShowing);
}

TEST_F(AdRewards, AtTimeScaleTwoInterstitialsAreAskedForAboutEveryThirtyRealSeconds) {
    StartWithIncome(0);
    engine::Time::SetTimeScale(2.0f);
    // A hundred real seconds have room for requests at about 30, 61 and 92, the three asked for
    // below.
    Frames(50 * 100);
    ASSERT_GE(ads.interstitialRequests.size(), 3u);
    for (std::size_t i = 1; i < ads.interstitialRequests.size(); ++i) {
        // 60 game seconds of counting plus the two-second cover, at double speed.
        EXPECT_NEAR(ads.interstitialRequests[i] - ads.interstitialRequests[i - 1], 31.0, 0.1);
    }
    // No cover comes before the first request, so it takes only the 60 game seconds, which pass in
    // 30 real ones.
    EXPECT_NEAR(ads.interstitialRequests[0], 30.0, 0.1);
}

TEST_F(AdRewards, TheCoverShowsOnlyWhileAnInterstitialIsAskedFor) {
    StartWithIncome(0);
    Frames(1);
    EXPECT_FALSE(adsCanvas->activeSelf());
    // The five extra frames, here and below, keep the checks clear of the exact frame on which the
    // cover changes.
    Frames(50 * 60 + 5);
    EXPECT_TRUE(adsCanvas->activeSelf());
    Frames(50 * 2 + 5);
    EXPECT_FALSE(adsCanvas->activeSelf());
}

// One press of a button: the scale before it, which button, and the scale and label expected after
// it.
struct SpeedCase {
    const char* name;
    float from;
    bool faster;
    float to;
    const char* text;
};

// Takes the parameter through the interface alone, because the fixture already derives from
// GoogleTest's Test and TestWithParam would bring in a second one.
class SpeedButtons : public AdRewards, public ::testing::WithParamInterface<SpeedCase> {};

TEST_P(SpeedButtons, StepByHalvesAndNeverStop) {
    StartWithIncome(0);
    engine::Time::SetTimeScale(GetParam().from);
    GetParam().faster ? speed->AddSpeed() : speed->RemoveSpeed();
    EXPECT_FLOAT_EQ(engine::Time::TimeScale(), GetParam().to);
    EXPECT_EQ(speed->_text->text, GetParam().text);
}

// A press moves the scale by 0.5 but never below 0.001: down from 0.5 would be 0 and stops at
// 0.001. The way up starts from that floor, so it gives 0.501 and not 0.5 again.
INSTANTIATE_TEST_SUITE_P(
    EdgeValues, SpeedButtons,
    ::testing::Values(SpeedCase{"DownFromHalf", 0.5f, false, 0.001f, "0.001"},
                      SpeedCase{"UpFromSlowest", 0.001f, true, 0.501f, "0.501"},
                      SpeedCase{"DownFromOne", 1.0f, false, 0.5f, "0.5"},
                      SpeedCase{"UpFromOne", 1.0f, true, 1.5f, "1.5"},
                      SpeedCase{"DownFromSlowest", 0.001f, false, 0.001f, "0.001"}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(AdRewards, TheSpeedReadsAsAPersonWritesItWhileTheScaleKeepsItsSteps) {
    StartWithIncome(0);
    engine::Time::SetTimeScale(0.5f);
    speed->RemoveSpeed();
    speed->AddSpeed();
    speed->AddSpeed();
    // Compared exactly, with the additions in the order the buttons make them, because float sums
    // depend on their order.
    EXPECT_EQ(engine::Time::TimeScale(), 0.001f + 0.5f + 0.5f) << "the scale itself is untouched";
    EXPECT_EQ(speed->_text->text, "1.001");
    for (int i = 0; i < 20; ++i) {
        speed->AddSpeed();
    }
    // Twenty steps of 0.5 on top of 1.001; the rounding errors gathered on the way must not show
    // in the label.
    EXPECT_EQ(speed->_text->text, "11.001");
    engine::Time::SetTimeScale(2.0f);
    // The scale was set directly and not through a button, so the label has to be asked to
    // refresh. A whole number is written without decimals.
    speed->DisplayTimeScale();
    EXPECT_EQ(speed->_text->text, "2");
}

}  // namespace
}  // namespace shoal::game
