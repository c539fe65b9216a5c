#include <gtest/gtest.h>

#include "ads/MaxStackKit.h"
#include "sdk/ads/AdLoadWatchdog.h"
#include "sdk/analytics/AdEvents.h"

namespace shoal::sdk {
namespace {

using platform::AppHarbrAdFormat;
using platform::AppHarbrIncident;
using platform::MaxAdFormat;
using testing::LayeredStackKit;
using testing::MaxStackKit;

// Without an app id the pre-bid layer passes loads straight on, so tests of the other layers see a
// load reach the network within the call instead of after a bid.
AppMarketConfig MarketWithoutAmazon() {
    auto market = testing::TestMarket();
    market.amazon.appId.clear();
    return market;
}

std::uint64_t MaxLoads(const LayeredStackKit& kit, MaxAdFormat format) {
    return kit.mediation.totals(format).loadsRequested;
}

// ---- The pre-bid layer ----

TEST(PreBids, TheFirstInterstitialLoadWaitsForTheBidAndCarriesIt) {
    LayeredStackKit kit;
    kit.prebid.behaviour().bidRate = 1.0;
    kit.quality->InitializeInterstitial();
    kit.quality->LoadInterstitial();
    // No load has reached the network, yet the stack already reports that it is loading: waiting
    // for the bid counts as loading.
    EXPECT_EQ(MaxLoads(kit, MaxAdFormat::Interstitial), 0u);
    EXPECT_TRUE(kit.quality->IsLoadingInterstitial());

    kit.quality->LoadInterstitial();  // the bid is already asked for: straight to the network
    EXPECT_EQ(MaxLoads(kit, MaxAdFormat::Interstitial), 1u);

    // The bid takes 0.5 seconds, so it arrives in this step and releases the load held back by the
    // first call. With the one sent directly, that makes two.
    kit.StepSeconds(0.6);
    EXPECT_EQ(MaxLoads(kit, MaxAdFormat::Interstitial), 2u);
    EXPECT_TRUE(kit.log->Contains("info",
                                  "[AdsService] APS Static Interstitial success "
                                  "[test-price-point]"));
    const auto extras = kit.Records("mediation", "local_extra_parameter");
    // Only the load released by the bid carries an extra parameter; the direct one went out
    // without any.
    ASSERT_EQ(extras.size(), 1u);
    EXPECT_EQ(extras[0].payload["ad_unit"], "inter-unit");
    EXPECT_EQ(extras[0].payload["key"], "amazon_ad_response");
    kit.StepSeconds(MaxStackKit::LoadSeconds + 0.1);
    EXPECT_FALSE(kit.quality->IsLoadingInterstitial());

    kit.quality->LoadInterstitial();  // later loads never bid again
    // The record count covers the whole test, so one load_ad for three load calls proves that
    // neither later call asked for a bid.
    EXPECT_EQ(kit.Records("prebid", "load_ad").size(), 1u);
}

TEST(PreBids, AFailedBidIsHandedOnAndTheAdLoadsAnyway) {
    LayeredStackKit kit;
    kit.prebid.behaviour().bidRate = 0.0;
    // This switch selects the video slot in place of the static one, as the slot and kind checked
    // below show.
    kit.data->adConfig.adSlots.amazonVideoInterstitialEnabled = true;
    kit.quality->InitializeInterstitial();
    kit.quality->LoadInterstitial();
    // Covers the two waits in turn: 0.5 seconds until the bid fails, then 1 second for the load,
    // with 0.1 to spare for each.
    kit.StepSeconds(0.6 + MaxStackKit::LoadSeconds + 0.1);
    EXPECT_TRUE(
        kit.log->Contains("warning", "[AdsService] APS Video Interstitial failed [204:No bid]"));
    const auto extras = kit.Records("mediation", "local_extra_parameter");
    ASSERT_EQ(extras.size(), 1u);
    // The failure is passed to the network under its own key, so a failed bid is still reported
    // there rather than dropped.
    EXPECT_EQ(extras[0].payload["key"], "amazon_ad_error");
    EXPECT_TRUE(kit.service->IsInterstitialReady());
    const auto requests = kit.Records("prebid", "create_request");
    ASSERT_EQ(requests.size(), 1u);
    EXPECT_EQ(requests[0].payload["kind"], "video");
    EXPECT_EQ(requests[0].payload["slot"], "aps-inter-video");
}

TEST(PreBids, ATabletWithoutATabletSlotBidsForThePhoneBanner) {
    LayeredStackKit kit(testing::TestMarket(), /*tablet=*/true);
    kit.quality->InitializeBanner();
    const auto requests = kit.Records("prebid", "create_request");
    ASSERT_EQ(requests.size(), 1u);
    EXPECT_EQ(requests[0].payload["slot"], "aps-banner-phone");
    // Slot and size have to fall back together: a tablet size with the phone slot would ask for a
    // bid that doesn't match the slot.
    EXPECT_EQ(requests[0].payload["size"], nlohmann::json({320, 50}));
}

TEST(PreBids, WithoutAnAppIdTheLayerOnlyForwards) {
    LayeredStackKit kit(MarketWithoutAmazon());
    kit.quality->InitializeInterstitial();
    kit.quality->LoadInterstitial();
    // The load arrives within the same call, with no bid to wait for.
    EXPECT_EQ(MaxLoads(kit, MaxAdFormat::Interstitial), 1u);
    EXPECT_TRUE(kit.recorder.Records("prebid").empty());
}

TEST(PreBids, ARequestThatCannotBeSentLoadsWithoutABid) {
    LayeredStackKit kit;
    kit.prebid.behaviour().requestsFail = true;
    kit.quality->InitializeRewarded();
    kit.quality->LoadRewarded();
    // The load goes out at once, because no bid callback can be expected to release it later.
    EXPECT_EQ(MaxLoads(kit, MaxAdFormat::Rewarded), 1u);
    kit.StepSeconds(MaxStackKit::LoadSeconds + 0.1);
    // The loading flag must clear on this path too; if it stayed set, the stack would look busy
    // for good.
    EXPECT_FALSE(kit.quality->IsLoadingRewarded());
    EXPECT_TRUE(kit.service->IsRewardedAdReady());
}

TEST(PreBids, AReloadThroughThePreBidLayerActsAsOnTheMaxLoader) {
    LayeredStackKit kit;
    kit.amazon->InvokeInterstitialReload();
    EXPECT_TRUE(kit.log->Contains("info", "[AdsService] Reloading interstitial"));
}

// ---- The ad-quality layer ----

class QualityBlocks : public ::testing::Test {
  protected:
    // Initialises both formats but loads neither, so the loads counted in these tests come from
    // the reloads that blocks cause.
    void SetUp() override {
        kit = std::make_unique<LayeredStackKit>(MarketWithoutAmazon());
        kit->quality->InitializeInterstitial();
        kit->quality->InitializeRewarded();
    }
    // Raises the vendor's event directly, so the layer's handler and any reload it makes run
    // before this returns. Formats other than rewarded get the interstitial unit id, banners
    // included.
    void Block(AppHarbrAdFormat format, std::vector<std::string> reasons = {"BAD_CREATIVE"}) {
        kit->adQuality.OnAdBlocked().Raise(AppHarbrIncident{
            format == AppHarbrAdFormat::Rewarded ? "rewarded-unit" : "inter-unit",
            platform::AppHarbrAdNetwork::AppLovin, "creative-7", format, std::move(reasons)});
    }
    // Uses the interstitial unit id whatever the format, so a test with a rewarded ad depends on
    // the layer going by the format and not by the unit.
    void Analysed(AppHarbrAdFormat format) {
        kit->adQuality.OnAdAnalyzed().Raise(AppHarbrIncident{
            "inter-unit", platform::AppHarbrAdNetwork::AppLovin, "creative-8", format, {}});
    }
    // Counts exact matches, since these tests must tell one reload from two, which a plain
    // Contains can't.
    std::size_t Lines(const std::string& message) const {
        std::size_t count = 0;
        for (const auto& line : kit->log->lines) {
            count += line.message == message ? 1 : 0;
        }
        return count;
    }

    std::unique_ptr<LayeredStackKit> kit;
};

// Interstitials allow two blocks in a row. The third is neither reloaded nor tracked, and its
// warning gives the count reached so far, 2, rather than 3.
TEST_F(QualityBlocks, ThreeInterstitialBlocksInARowReloadTwiceThenAreIgnored) {
    Block(AppHarbrAdFormat::Interstitial);
    Block(AppHarbrAdFormat::Interstitial);
    Block(AppHarbrAdFormat::Interstitial);
    EXPECT_EQ(Lines("[AdsService] AppHarbr ad blocked Format: Interstitial | Network: AppLovin | "
                    "Creative: creative-7 | Reasons: BAD_CREATIVE"),
              2u);
    EXPECT_EQ(Lines("[AdsService] Reloading interstitial"), 2u);
    EXPECT_EQ(MaxLoads(*kit, MaxAdFormat::Interstitial), 2u);
    EXPECT_EQ(kit->Records("ad_quality", "watch").size(), 2u);
    ASSERT_EQ(kit->analytics.Of<AdLoadBlockEvent>().size(), 2u);
    EXPECT_EQ(kit->analytics.Of<AdLoadBlockEvent>()[0]->BlockReasons, "BAD_CREATIVE");
    EXPECT_TRUE(kit->log->Contains(
        "warning",
        "[AdsService] AppHarbr ad block ignored | Sequential block count: 2 | Format: "
        "Interstitial | Network: AppLovin | Creative: creative-7 | Reason: "
        "BAD_CREATIVE"));
}

// Rewarded ads allow one block in a row, so the second is already ignored. Several reasons are
// joined by a comma with no space.
TEST_F(QualityBlocks, TwoRewardedBlocksInARowReloadOnce) {
    Block(AppHarbrAdFormat::Rewarded, {"A", "B"});
    Block(AppHarbrAdFormat::Rewarded, {"A", "B"});
    EXPECT_EQ(Lines("[AdsService] Reloading rewarded"), 1u);
    EXPECT_TRUE(kit->log->Contains(
        "warning",
        "[AdsService] AppHarbr ad block ignored | Sequential block count: 1 | Format: "
        "Rewarded | Network: AppLovin | Creative: creative-7 | Reason: A,B"));
}

TEST_F(QualityBlocks, AForceCloseIsOnlyLoggedAndKeepsTheCount) {
    // The force-close reason comes second on purpose: it has to be found anywhere in the list.
    Block(AppHarbrAdFormat::Interstitial, {"X", "APP_EXPERIENCE_FORCE_CLOSE_AD"});
    EXPECT_TRUE(kit->log->Contains(
        "warning",
        "[AdsService] AppHarbr ad force closed | Format: Interstitial | Network: "
        "AppLovin | Creative: creative-7"));
    Block(AppHarbrAdFormat::Interstitial);
    Block(AppHarbrAdFormat::Interstitial);
    // Both later blocks still reload. Had the force close used up one of the two allowed, only one
    // reload would be logged.
    EXPECT_EQ(Lines("[AdsService] Reloading interstitial"), 2u);
}

TEST_F(QualityBlocks, AnAnalysedAdBetweenBlocksStartsTheCountAgain) {
    Block(AppHarbrAdFormat::Rewarded);
    Analysed(AppHarbrAdFormat::Rewarded);
    Block(AppHarbrAdFormat::Rewarded);
    // With one rewarded block allowed, a second reload is possible only because the analysed ad
    // cleared the count.
    EXPECT_EQ(Lines("[AdsService] Reloading rewarded"), 2u);
}

TEST_F(QualityBlocks, BannerIncidentsAreIgnored) {
    // This incident carries the interstitial unit id, so the test also shows that a banner isn't
    // mistaken for an interstitial.
    Block(AppHarbrAdFormat::Banner);
    EXPECT_TRUE(kit->analytics.Of<AdLoadBlockEvent>().empty());
    EXPECT_EQ(Lines("[AdsService] Reloading interstitial"), 0u);
}

TEST(QualitySwitch, SwitchedOffTheLayerNeitherWatchesNorListens) {
    LayeredStackKit kit(MarketWithoutAmazon());
    // Set after the layers are built but before they are initialised, so the switch must not be
    // fixed at construction.
    kit.data->adConfig.appHarbr.enabled = false;
    kit.quality->InitializeInterstitial();
    kit.quality->LoadInterstitial();
    EXPECT_EQ(kit.adQuality.OnAdBlocked().SubscriberCount(), 0u);
    EXPECT_TRUE(kit.Records("ad_quality", "watch").empty());
    EXPECT_EQ(MaxLoads(kit, MaxAdFormat::Interstitial), 1u);
}

// ---- The load watchdog ----

class Watchdog : public ::testing::Test {
  protected:
    // Initialised but never loaded, both formats are neither ready, loading nor showing, which is
    // exactly the state the watchdog reports.
    void SetUp() override {
        kit = std::make_unique<LayeredStackKit>(MarketWithoutAmazon());
        kit->quality->InitializeInterstitial();
        kit->quality->InitializeRewarded();
        watchdog = AdLoadWatchdog::Create(10, kit->service, kit->quality, kit->config,
                                          kit->services, lifecycle);
    }
    // Matches level and full text, so a report with another severity or internet status isn't
    // counted.
    std::size_t Reports(const std::string& format) const {
        std::size_t count = 0;
        for (const auto& line : kit->log->lines) {
            count += line.level == "error" &&
                             line.message == "[AdLoadWatchdog] " + format +
                                                 " not ready but not loading or showing, "
                                                 "internet status [ReachableViaLocalAreaNetwork]"
                         ? 1
                         : 0;
        }
        return count;
    }

    // Members are destroyed in reverse order: the watchdog reference goes first, then the
    // lifecycle, and the kit they work with last.
    std::unique_ptr<LayeredStackKit> kit;
    LifecycleManager lifecycle;
    std::shared_ptr<AdLoadWatchdog> watchdog;
};

TEST_F(Watchdog, APipelineStalledFromTheStartIsReportedOneCooldownLater) {
    watchdog->StartUpdateTask();
    // Stops just short of the 10-second cooldown; the next step takes the total to 10.1 and
    // crosses it.
    kit->StepSeconds(9.9);
    EXPECT_EQ(Reports("Interstitial"), 0u);
    kit->StepSeconds(0.2);
    EXPECT_EQ(Reports("Interstitial"), 1u);
    EXPECT_EQ(Reports("Rewarded"), 1u);
}

TEST_F(Watchdog, AReportedFormatStaysReportedAfterItRecovers) {
    watchdog->StartUpdateTask();
    kit->StepSeconds(10.1);
    ASSERT_EQ(Reports("Interstitial"), 1u);
    kit->quality->LoadInterstitial();
    kit->StepSeconds(MaxStackKit::LoadSeconds + 0.1);
    ASSERT_TRUE(kit->service->IsInterstitialReady());
    kit->StepSeconds(30.0);
    // Thirty more seconds cover three further cooldowns, so neither the recovery nor the passing
    // time produces a second report or clears the mark.
    EXPECT_EQ(Reports("Interstitial"), 1u);
    EXPECT_TRUE(watchdog->Reported(AdType::Interstitial));
}

TEST_F(Watchdog, NothingIsReportedWhileARetryWaitsOrForASwitchedOffFormat) {
    kit->data->adConfig.adSlots.rewardEnabled = false;
    kit->mediation.behaviour().fillRate = 0.0;
    kit->quality->LoadInterstitial();
    kit->StepSeconds(MaxStackKit::LoadSeconds + 0.1);
    ASSERT_TRUE(kit->quality->IsWaitingToStartLoadInterstitial());
    watchdog->StartUpdateTask();
    // Long enough for the back-off to reach its 32-second waits, which outlast the 10-second
    // cooldown. A watchdog that ignored pending retries would report during one of them.
    kit->StepSeconds(120.0);
    EXPECT_EQ(Reports("Interstitial"), 0u);
    EXPECT_EQ(Reports("Rewarded"), 0u);
}

TEST_F(Watchdog, DisposingItDuringADelayEndsTheTaskQuietly) {
    watchdog->StartUpdateTask();
    // Halfway through the cooldown, so the task is suspended in its delay when it is disposed.
    kit->StepSeconds(5.0);
    const auto lines = kit->log->lines.size();
    lifecycle.Dispose();
    kit->StepSeconds(30.0);
    EXPECT_EQ(kit->log->lines.size(), lines);
    // The task must have ended, not merely stopped logging.
    EXPECT_EQ(kit->runtime.routines().RunningCount(), 0u);
}

}  // namespace
}  // namespace shoal::sdk
