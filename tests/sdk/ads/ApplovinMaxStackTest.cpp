/*
 * Drives the MAX loader and service over a test-mode mediation network and checks what callers,
 * analytics and the log see. A test sets the network's behaviour (fill rate, show policy,
 * revenue), calls the loader or the service, then steps the kit's clock so that loads, closings
 * and retries can happen. Behaviour settings stay in force until changed, so each must be set
 * before the step whose outcome it should decide. The back-off tests run once per full-screen
 * format, reaching the matching loader and service methods through member pointers.
 */
#include <gtest/gtest.h>

#include "ads/MaxStackKit.h"
#include "sdk/analytics/AdEvents.h"

namespace shoal::sdk {
namespace {

using testing::MaxStackKit;
using vendors::AdShowPolicy;

class MaxStack : public ::testing::Test {
  protected:
    // Counts requests through analytics rather than through the network's own totals, so it shows
    // what has been reported up to the moment of the call, even from inside a show callback.
    std::size_t Requests(AdType type) const {
        std::size_t count = 0;
        for (const auto* event : kit.analytics.Of<AdRequestEvent>()) {
            count += event->AdvertisementType == type ? 1 : 0;
        }
        return count;
    }
    // Real seconds from now until the mediation network is next asked for an ad of `format`.
    double SecondsUntilNextLoad(platform::MaxAdFormat format, double limit = 60.0) {
        // The counter is compared with its value on entry, so loads requested earlier don't end
        // the wait.
        const auto before = kit.mediation.totals(format).loadsRequested;
        const double start = kit.Now();
        while (kit.Now() - start < limit) {
            // The clock moves in steps of 0.05, so the result can be late by up to one step;
            // callers need a tolerance at least that wide.
            kit.StepSeconds(0.05);
            if (kit.mediation.totals(format).loadsRequested != before) {
                return kit.Now() - start;
            }
        }
        // A negative result means no load was requested within the limit, and it can't be mistaken
        // for a measured time.
        return -1.0;
    }
    // The result stays empty if the callback never runs, so comparing it with false also proves
    // that the caller was answered. The policy set here remains in force after the return.
    std::optional<bool> ShowRewarded(AdShowPolicy policy) {
        kit.mediation.behaviour().showPolicy = policy;
        std::optional<bool> result;
        kit.service->ShowRewardedAd("rewarded-id", [&](bool r) { result = r; });
        // The extra second matches LoadSeconds, which gives the reload after the ad time to
        // finish. A test can then check readiness or show the next ad without stepping again.
        kit.StepSeconds(kit.mediation.behaviour().rewardSeconds + 1.0);
        return result;
    }

    MaxStackKit kit;
};

// Interstitials and rewarded ads back off alike, each with its own counter.
struct FullScreenFormat {
    // Becomes the suffix of the generated test name, so it has to be unique and made of characters
    // GoogleTest accepts there.
    const char* name;
    platform::MaxAdFormat format;
    void (ApplovinMaxAdsLoader::*initialize)();
    void (ApplovinMaxAdsLoader::*load)();
    std::int32_t AdsLoaderContext::*retryCount;
    // The method name as it appears in the retry warning; it is compared as text and never called.
    const char* reload;
    bool (IAdsService::*ready)();
    bool (ApplovinMaxAdsLoader::*waitingToLoad)() const;
};

class MaxStackBackOff : public MaxStack, public ::testing::WithParamInterface<FullScreenFormat> {
  protected:
    // The fill rate drops to zero before the first load is requested, so the very first attempt
    // already counts as a failure.
    void StartFailingLoads() {
        kit.mediation.behaviour().fillRate = 0.0;
        (kit.loader.get()->*GetParam().initialize)();
        (kit.loader.get()->*GetParam().load)();
    }
    std::int32_t RetryCount() { return kit.loader->Context().*GetParam().retryCount; }
    // Hides the base method of the same name, which is why the call is qualified; without the
    // qualifier the name would find only this version, which takes no format.
    double SecondsUntilNextLoad() { return MaxStack::SecondsUntilNextLoad(GetParam().format); }
    // Shows the loaded ad to its end; the reload it asks for fails.
    void WatchWhileLoadsFail() {
        // Changing the fill rate now doesn't affect the ad already loaded; only the reload that
        // follows the show fails.
        kit.mediation.behaviour().fillRate = 0.0;
        kit.mediation.behaviour().showPolicy = AdShowPolicy::Watch;
        double showSeconds = kit.mediation.behaviour().closableSeconds;
        if (GetParam().format == platform::MaxAdFormat::Rewarded) {
            kit.service->ShowRewardedAd("rewarded-id", {});
            showSeconds = kit.mediation.behaviour().rewardSeconds;
        } else {
            kit.service->ShowInterstitial("interstitial-id", {});
        }
        // Long enough for the show to end and the reload to fail, but shorter than the two-second
        // wait that follows. The loader is therefore left waiting, with exactly one new failure
        // counted.
        kit.StepSeconds(showSeconds + MaxStackKit::LoadSeconds + 0.1);
    }
};

TEST_P(MaxStackBackOff, FailedLoadsAreRetriedAfterTwoFourEightSixteenThenThirtyTwoSeconds) {
    StartFailingLoads();
    // Each pass starts when a load has just been requested. The first measures 1 + 2 = 3 seconds
    // and the last 1 + 32 = 33, well inside the 60-second limit. The repeated 32 shows that the
    // wait stops doubling there.
    for (const double wait : {2.0, 4.0, 8.0, 16.0, 32.0, 32.0}) {
        // The load itself takes its latency; the retry waits the back-off after the failure.
        EXPECT_NEAR(SecondsUntilNextLoad(), MaxStackKit::LoadSeconds + wait, 0.051)
            << "wait " << wait;
        EXPECT_TRUE(kit.log->Contains(
            "warning", fmt::format("[AdsService] Ad load failed. Calling {} in {:.2f}s",
                                   GetParam().reload, wait)));
    }
    // The counter goes on rising after the wait has reached its ceiling: six failures give 6,
    // although the last two waited equally long.
    EXPECT_EQ(RetryCount(), 6);
}

TEST_P(MaxStackBackOff, ASuccessfulLoadStartsTheBackOffAgainAtTwoSeconds) {
    StartFailingLoads();
    SecondsUntilNextLoad();
    SecondsUntilNextLoad();
    // Two loads have failed and the third has just been requested. Raising the fill rate while it
    // is still under way makes that third load succeed.
    ASSERT_EQ(RetryCount(), 2);
    kit.mediation.behaviour().fillRate = 1.0;
    kit.StepSeconds(MaxStackKit::LoadSeconds + 0.1);
    EXPECT_EQ(RetryCount(), 0);
    EXPECT_TRUE((kit.service.get()->*GetParam().ready)());

    WatchWhileLoadsFail();
    // A count of 1 means the next wait is two seconds again; had the success not cleared the
    // counter, it would read 3 here.
    EXPECT_EQ(RetryCount(), 1) << "counted from the successful load, not from the failures before";
    EXPECT_TRUE((kit.loader.get()->*GetParam().waitingToLoad)());
}

// Both formats run every MaxStackBackOff test. A row must keep its members from one format only,
// since a mixed row would measure one format's loads while reading the other's counter.
INSTANTIATE_TEST_SUITE_P(
    Formats, MaxStackBackOff,
    ::testing::Values(FullScreenFormat{"interstitial", platform::MaxAdFormat::Interstitial,
                                       &ApplovinMaxAdsLoader::InitializeInterstitial,
                                       &ApplovinMaxAdsLoader::LoadInterstitial,
                                       &AdsLoaderContext::InterstitialRetryCount,
                                       "InvokeInterstitialReload",
                                       &IAdsService::IsInterstitialReady,
                                       &ApplovinMaxAdsLoader::IsWaitingToStartLoadInterstitial},
                      FullScreenFormat{"rewarded", platform::MaxAdFormat::Rewarded,
                                       &ApplovinMaxAdsLoader::InitializeRewarded,
                                       &ApplovinMaxAdsLoader::LoadRewarded,
                                       &AdsLoaderContext::RewardedRetryCount,
                                       "InvokeRewardedReload", &IAdsService::IsRewardedAdReady,
                                       &ApplovinMaxAdsLoader::IsWaitingToStartLoadRewarded}),
    [](const auto& info) { return std::string(info.param.name); });

// The second show needs the ad reloaded after the first, which the trailing second in ShowRewarded
// allows for.
TEST_F(MaxStack, ARewardedAdWatchedToItsRewardReportsTrueAndOneClosedEarlyFalse) {
    kit.LoadFullScreenAds();
    EXPECT_EQ(ShowRewarded(AdShowPolicy::Watch), true);
    auto shown = kit.analytics.Of<AdShownEvent>();
    ASSERT_EQ(shown.size(), 1u);
    EXPECT_TRUE(shown[0]->Success);
    EXPECT_EQ(shown[0]->PlacementId, "rewarded-id");
    EXPECT_EQ(kit.analytics.Of<AdRewardCompleteEvent>().size(), 1u);
    // The stored reward must be gone after each show; one left behind could make the next ad,
    // closed early, look as if it had been earned.
    EXPECT_FALSE(kit.loader->Context().Reward.has_value());

    EXPECT_EQ(ShowRewarded(AdShowPolicy::CloseEarly), false);
    shown = kit.analytics.Of<AdShownEvent>();
    ASSERT_EQ(shown.size(), 2u);
    EXPECT_FALSE(shown[1]->Success);
    // Events add up over the test, so a count still at 1 means the ad closed early added no reward
    // event.
    EXPECT_EQ(kit.analytics.Of<AdRewardCompleteEvent>().size(), 1u);
    EXPECT_FALSE(kit.loader->Context().Reward.has_value());
}

TEST_F(MaxStack, ARewardedAdThatFailsToDisplayReportsFalseAndLoadsAgain) {
    kit.LoadFullScreenAds();
    // Taken after the initial loads, so the comparison below isolates the single reload caused by
    // the failed display.
    const auto loads = kit.mediation.totals(platform::MaxAdFormat::Rewarded).loadsRequested;
    EXPECT_EQ(ShowRewarded(AdShowPolicy::FailToDisplay), false);
    EXPECT_EQ(kit.mediation.totals(platform::MaxAdFormat::Rewarded).loadsRequested, loads + 1);
    EXPECT_TRUE(kit.service->IsRewardedAdReady());
}

// Differs from the rewarded path, where a failed display answers false: here the callback isn't
// run at all, even by the time the replacement ad is ready.
TEST_F(MaxStack, AnInterstitialThatFailsToDisplayLeavesItsCallerWaitingAndLoadsAgain) {
    kit.LoadFullScreenAds();
    kit.mediation.behaviour().showPolicy = AdShowPolicy::FailToDisplay;
    bool called = false;
    kit.service->ShowInterstitial("interstitial-id", [&](bool) { called = true; });
    kit.StepSeconds(MaxStackKit::LoadSeconds + 0.1);
    EXPECT_FALSE(called);
    EXPECT_TRUE(kit.service->IsInterstitialReady());
}

TEST_F(MaxStack, TheNextInterstitialIsRequestedBeforeTheCallerHearsTheLastOneClosed) {
    kit.LoadFullScreenAds();
    std::size_t requestsWhenCalled = 0;
    std::optional<bool> result;
    kit.service->ShowInterstitial("interstitial-id", [&](bool r) {
        result = r;
        // Counted inside the callback because the order is the point: after the step the total
        // would be 2 whether the reload came before or after the caller was told. The two are the
        // initial load and the reload.
        requestsWhenCalled = Requests(AdType::Interstitial);
    });
    // Checked before the clock is stepped, so the start event must be tracked within the show call
    // itself.
    EXPECT_EQ(kit.analytics.Of<AdStartEvent>().size(), 1u);
    kit.StepSeconds(kit.mediation.behaviour().closableSeconds + 0.1);
    EXPECT_EQ(result, true);
    EXPECT_EQ(requestsWhenCalled, 2u);
    EXPECT_TRUE(kit.log->Contains("info", "[AdsService] Reloading interstitial"));
}

TEST_F(MaxStack, OnlyTheFirstLoadOfAFormatIsReportedAsTheFirst) {
    kit.LoadFullScreenAds();
    kit.service->ShowInterstitial("interstitial-id", {});
    kit.StepSeconds(kit.mediation.behaviour().closableSeconds + MaxStackKit::LoadSeconds + 0.1);
    // LoadFullScreenAds also loads a rewarded ad, which has a first load of its own, so the events
    // have to be filtered by type.
    std::size_t firstInterstitial = 0;
    for (const auto* event : kit.analytics.Of<AdFirstLoadEvent>()) {
        firstInterstitial += event->AdvertisementType == AdType::Interstitial ? 1 : 0;
    }
    std::size_t loadedInterstitial = 0;
    for (const auto* event : kit.analytics.Of<AdLoadedEvent>()) {
        loadedInterstitial += event->AdvertisementType == AdType::Interstitial ? 1 : 0;
    }
    EXPECT_EQ(firstInterstitial, 1u);
    // The initial load and the reload after the show both count as loaded, while only the former
    // counts as the first.
    EXPECT_EQ(loadedInterstitial, 2u);
}

TEST_F(MaxStack, ARevenueOfZeroIsLoggedAndNotReported) {
    kit.mediation.behaviour().interstitialRevenue = 0.0;
    kit.LoadFullScreenAds();
    kit.service->ShowInterstitial("interstitial-id", {});
    kit.StepSeconds(0.1);
    EXPECT_TRUE(kit.log->Contains("warning", "[AdsService] Illegal revenue [0]"));
    EXPECT_TRUE(kit.analytics.Of<AdRevenuePaidEvent>().empty());
    // The creative id event still arrives, so an illegal revenue drops only the revenue event and
    // not the rest of the handling.
    EXPECT_EQ(kit.analytics.Of<AdReviewCreativeIdGeneratedEvent>().size(), 1u);
}

TEST_F(MaxStack, AShowRequestTracksItsEventsInOrder) {
    kit.LoadFullScreenAds();
    // Discards the events of the initial loads, so the list below starts with the show.
    kit.analytics.events.clear();
    kit.service->ShowInterstitial("interstitial-id", {});
    // Ends 0.1 seconds after closing, well before the reload's one-second load time, so the
    // sequence stops at AdRequestEvent with no loaded event after it.
    kit.StepSeconds(kit.mediation.behaviour().closableSeconds + 0.1);
    const std::vector<std::string> expected{"ShowAdsLevelContextEvent",
                                            "AdPotentialEvent",
                                            "AdStartEvent",
                                            "AdRevenuePaidEvent",
                                            "AdReviewCreativeIdGeneratedEvent",
                                            "AdShownEvent",
                                            "AdRequestEvent"};
    EXPECT_EQ(kit.analytics.Names(), expected);
}

TEST_F(MaxStack, AnAbsentAdUnitTakesTheNotReadyPath) {
    // Needs its own kit, because the market has to be changed before the configuration is built
    // from it.
    MaxStackKit noUnits([] {
        auto market = testing::TestMarket();
        market.applovin.adUnitInterstitial.clear();
        return market;
    }());
    std::optional<bool> result;
    noUnits.service->ShowInterstitial("interstitial-id", [&](bool r) { result = r; });
    EXPECT_EQ(result, false);
    EXPECT_TRUE(
        noUnits.log->Contains("info", "[AdsService] Interstitial not ready [interstitial-id]"));
    // A missing ad unit counts as a no-fill, unlike a format that is switched off.
    ASSERT_EQ(noUnits.analytics.Of<AdNoFillEvent>().size(), 1u);
}

TEST_F(MaxStack, ASwitchedOffFormatCompletesWithFalseAndNoNoFill) {
    kit.LoadFullScreenAds();
    // Switched off only after the ad has loaded, so the refusal comes from the switch and not from
    // a missing ad. It also shows that the service reads the configuration at the time of the
    // show.
    kit.data->adConfig.adSlots.rewardEnabled = false;
    std::optional<bool> result;
    kit.service->ShowRewardedAd("rewarded-id", [&](bool r) { result = r; });
    EXPECT_EQ(result, false);
    EXPECT_TRUE(kit.log->Contains("info", "[AdsService] Rewarded disabled [rewarded-id]"));
    EXPECT_TRUE(kit.analytics.Of<AdNoFillEvent>().empty());
}

TEST_F(MaxStack, ABannerShowsOnlyWhenSwitchedOnButAlwaysHides) {
    kit.loader->CreateBanner();
    kit.StepSeconds(MaxStackKit::LoadSeconds + 0.1);
    kit.data->adConfig.adSlots.bannerEnabled = false;
    kit.service->ShowBanner();
    EXPECT_FALSE(kit.mediation.IsAdViewVisible("banner-unit"));
    EXPECT_FALSE(kit.loader->Context().BannerShown);

    kit.data->adConfig.adSlots.bannerEnabled = true;
    kit.service->ShowBanner();
    EXPECT_TRUE(kit.mediation.IsAdViewVisible("banner-unit"));
    // Switched off while the banner is visible: if hiding also obeyed the switch, the banner would
    // be stuck on screen.
    kit.data->adConfig.adSlots.bannerEnabled = false;
    kit.service->HideBanner();
    EXPECT_FALSE(kit.mediation.IsAdViewVisible("banner-unit"));
    EXPECT_FALSE(kit.loader->Context().BannerShown);
}

TEST_F(MaxStack, ACallbackThatThrowsIsSwallowed) {
    kit.LoadFullScreenAds();
    kit.mediation.behaviour().showPolicy = AdShowPolicy::Watch;
    kit.service->ShowRewardedAd("rewarded-id", [](bool) { throw std::runtime_error("game bug"); });
    // The callback runs inside this step, so an exception that got past the service would surface
    // here. The check that follows proves the reload went ahead as well.
    EXPECT_NO_THROW(kit.StepSeconds(kit.mediation.behaviour().rewardSeconds + 1.0));
    EXPECT_TRUE(kit.service->IsRewardedAdReady());
}

}  // namespace
}  // namespace shoal::sdk
