/*
 * Tests the rate limiter that wraps an ads service and refuses interstitials shown too soon after
 * app start, the last interstitial or the last paid reward. A scripted inner service holds each
 * show's callback, so a test decides when an ad closes and with what result. The clock is moved to
 * absolute times on either side of a gap. The default gaps, visible in the expected log lines, are
 * 30 seconds after start, 35 after an interstitial and 45 after a reward.
 */
#include "sdk/ads/RateLimitedAdsService.h"

#include <gtest/gtest.h>

#include "ads/AdsTestKit.h"

namespace shoal::sdk {
namespace {

using testing::AdsTestKit;

// The wrapped service: ready when told, and it keeps each show's callback for the test to end.
class ScriptedAdsService final : public IAdsService {
  public:
    bool interstitialReady = true;
    int interstitialShows = 0;
    // Counts only IsInterstitialReady calls, so a test can prove that a limited show never asked
    // the inner service.
    int readinessQueries = 0;
    ShowCallback pendingInterstitial;
    ShowCallback pendingRewarded;

    void ShowBanner() override {}
    void HideBanner() override {}
    void ShowMrec() override {}
    void HideMrec() override {}
    void ShowInterstitial(const std::string&, ShowCallback action,
                          std::optional<LevelContext>) override {
        ++interstitialShows;
        pendingInterstitial = std::move(action);
    }
    bool IsInterstitialReady() override {
        ++readinessQueries;
        return interstitialReady;
    }
    bool IsInterstitialReadyForShow() override { return interstitialReady; }
    void ShowRewardedAd(const std::string&, ShowCallback action,
                        std::optional<LevelContext>) override {
        pendingRewarded = std::move(action);
    }
    bool IsRewardedAdReady() override { return true; }
};

class RateLimits : public ::testing::Test {
  protected:
    static constexpr float kFrame = 0.5f;  // exact in binary, so the clock lands on whole gaps

    // Takes a time on the clock, not a duration, so the tests read as a timeline; times must not
    // go backwards.
    void StepTo(double seconds) { kit.StepSeconds(seconds - kit.Now(), kFrame); }
    bool ShowInterstitial() {
        std::optional<bool> answer;
        limited.ShowInterstitial("interstitial-id", [&](bool r) { answer = r; });
        if (answer) {
            return false;  // refused at once
        }
        // No answer yet means the inner service holds the ad. Closing it at once makes the closing
        // moment equal to the present time, and runs the callback while the local it captures
        // still exists.
        impl->pendingInterstitial(true);
        return true;
    }
    bool LastLineIs(const std::string& message) const {
        return !kit.log->lines.empty() && kit.log->lines.back().message == message;
    }

    AdsTestKit kit;
    std::shared_ptr<ScriptedAdsService> impl = std::make_shared<ScriptedAdsService>();
    RateLimitedAdsService limited{impl, kit.services};
};

TEST_F(RateLimits, TheRewardedGapCountsFromStartUpUntilTheFirstReward) {
    // At 40.5 the gaps of 30 and 35 are over, so only the 45-second one can refuse. With no reward
    // yet, its time counts as 0.
    StepTo(40.5);
    EXPECT_FALSE(limited.IsInterstitialReadyForShow());
    EXPECT_TRUE(LastLineIs(
        "[AdsService] Interstitial rate-limited | skipAfterAnyRewarded: 45 | Seconds since "
        "reward: 40.50 | Seconds since start: 40.50 | Last rewarded at: 0.00"));
}

TEST_F(RateLimits, EachGapAllowsAnElapsedTimeExactlyEqualToIt) {
    // Switches the two longer gaps off, so that the app-start gap alone decides at 29.5 and 30.
    kit.data->adConfig.skipAfterAnyInterstitial = 0;
    kit.data->adConfig.skipAfterAnyRewarded = 0;
    StepTo(29.5);
    EXPECT_FALSE(limited.CanShowInterstitial());
    EXPECT_TRUE(LastLineIs(
        "[AdsService] Interstitial rate-limited | skipAfterAppStart: 30 | Seconds since start: "
        "29.50"));
    StepTo(30.0);
    EXPECT_TRUE(limited.CanShowInterstitial());
}

TEST_F(RateLimits, AShownInterstitialBlocksTheNextForItsGapFromTheClosingMoment) {
    // The first moment at which all three default gaps have passed.
    StepTo(45.0);
    ASSERT_EQ(impl->interstitialShows, 0);
    limited.ShowInterstitial("interstitial-id", {});
    ASSERT_EQ(impl->interstitialShows, 1);
    StepTo(50.0);  // the ad stays open five seconds
    impl->pendingInterstitial(true);

    // The gap runs from the closing at 50, so it ends at 85. Counted from the opening at 45 it
    // would have ended at 80, and this show would have been allowed.
    StepTo(84.5);
    EXPECT_FALSE(ShowInterstitial());
    EXPECT_TRUE(LastLineIs(
        "[AdsService] Interstitial rate-limited | skipAfterAnyInterstitial: 35 | Seconds since "
        "inter: 34.50 | Seconds since start: 84.50 | Last inter at: 50.00"));
    StepTo(85.0);
    EXPECT_TRUE(ShowInterstitial());
}

TEST_F(RateLimits, OnlyARewardedAdThatPaidItsRewardBlocksInterstitials) {
    StepTo(50.0);
    std::optional<bool> unpaid;
    limited.ShowRewardedAd("rewarded-id", [&](bool r) { unpaid = r; });
    impl->pendingRewarded(false);
    EXPECT_EQ(unpaid, false);
    EXPECT_TRUE(limited.CanShowInterstitial());

    std::optional<bool> paid;
    limited.ShowRewardedAd("rewarded-id", [&](bool r) { paid = r; });
    impl->pendingRewarded(true);
    EXPECT_EQ(paid, true);
    EXPECT_FALSE(limited.CanShowInterstitial());
    // The reward was paid at 50, and 50 + 45 = 95 is the first moment allowed again.
    StepTo(95.0);
    EXPECT_TRUE(limited.CanShowInterstitial());
}

TEST_F(RateLimits, ANewConfigurationChangesTheGapsAtTheNextCheck) {
    StepTo(20.0);
    EXPECT_FALSE(limited.CanShowInterstitial());
    kit.data->adConfig.skipAfterAppStart = 10;
    kit.data->adConfig.skipAfterAnyInterstitial = 20;
    kit.data->adConfig.skipAfterAnyRewarded = 20;
    // At 20 seconds all the new gaps are met, two of them exactly, with no time passing since the
    // refusal.
    EXPECT_TRUE(limited.CanShowInterstitial());
    EXPECT_TRUE(ShowInterstitial());
    // The interstitial opened and closed at 20, so the new 20-second gap ends at 40.
    StepTo(39.5);
    EXPECT_FALSE(limited.CanShowInterstitial());
    StepTo(40.0);
    EXPECT_TRUE(limited.CanShowInterstitial());
}

TEST_F(RateLimits, AnInterstitialThatIsNotLoadedIsRefusedWithoutALogLine) {
    // Past every gap, so the refusal can come only from the ad not being loaded, and that is not a
    // rate limit worth logging.
    StepTo(60.0);
    impl->interstitialReady = false;
    const auto linesBefore = kit.log->lines.size();
    EXPECT_FALSE(ShowInterstitial());
    EXPECT_EQ(impl->interstitialShows, 0);
    EXPECT_EQ(kit.log->lines.size(), linesBefore);
}

TEST_F(RateLimits, ALimitedInterstitialNeverReachesTheWrappedService) {
    StepTo(10.0);
    std::optional<bool> answer;
    limited.ShowInterstitial("interstitial-id", [&](bool r) { answer = r; });
    EXPECT_EQ(answer, false);
    EXPECT_EQ(impl->interstitialShows, 0);
    // The limits are checked before readiness, so a limited request leaves the inner service
    // untouched.
    EXPECT_EQ(impl->readinessQueries, 0);
}

TEST_F(RateLimits, AShowThatEndsAfterTheServiceIsGoneStillCompletes) {
    StepTo(60.0);
    std::optional<bool> answer;
    // A separate limiter that the test can destroy; the inner service is shared and keeps the
    // pending callback.
    auto replaced = std::make_unique<RateLimitedAdsService>(impl, kit.services);
    replaced->ShowInterstitial("interstitial-id", [&](bool r) { answer = r; });
    replaced.reset();
    // The callback handed to the inner service must not rely on the limiter still existing,
    // because an ad can close after its limiter has been replaced.
    impl->pendingInterstitial(true);
    EXPECT_EQ(answer, true);
}

}  // namespace
}  // namespace shoal::sdk
