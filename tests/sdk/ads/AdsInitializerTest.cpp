#include <gtest/gtest.h>

#include <functional>

#include "ads/MaxStackKit.h"
#include "platform/Vendors.h"
#include "sdk/ads/AdsService.h"
#include "sdk/ads/AdsServiceInitializer.h"
#include "sdk/ads/PlaceholderAdsServices.h"
#include "sdk/ads/RateLimitedAdsService.h"
#include "sdk/analytics/AdEvents.h"
#include "sdk/analytics/AnalyticsEvents.h"
#include "sdk/analytics/FirebaseEventBuilder.h"
#include "sdk/analytics/SystemLoadTracking.h"
#include "sdk/backend/Vellora.h"
#include "sdk/core/ICorvaneExtension.h"
#include "vendors/googleads/ConsentStandIn.h"

namespace shoal::sdk {
namespace {

using platform::UmpConsentStatus;
using vendors::ConsentAnswerPolicy;

// Remembers the last consent Firebase was given.
class ConsentRecordingFirebase final : public platform::IFirebaseAnalytics {
  public:
    // Empty means SetConsent was never called, which the consent tests treat as a different
    // outcome from consent refused.
    std::optional<std::map<platform::FirebaseConsentType, bool>> consent;
    void LogEvent(const std::string&, const std::vector<platform::FirebaseParameter>&) override {}
    void SetConsent(const std::map<platform::FirebaseConsentType, bool>& granted) override {
        consent = granted;
    }
};

// Counts how often the game's own dialog is requested. The co_return makes each method a coroutine
// that finishes at once, so the consent step never waits for a player.
class InstantDialogExtension final : public ICorvaneExtension {
  public:
    int dialogs = 0;
    engine::Routine OnPreInit() override { co_return; }
    engine::Routine ShowDefaultConsentDialog() override {
        ++dialogs;
        co_return;
    }
};

// The ads initializer over the stand-ins of every ads SDK, on a facade of its own.
class InitializerKit : public testing::AdsTestKit {
  public:
    InitializerKit() {
        // With every load filled and a fixed answer delay, the results do not depend on chance;
        // tests lower the rate when they need failures.
        mediation.behaviour().fillRate = 1.0;
        consent.behaviour().answerSeconds = 0.5;
        platform::Vendors::Services vendors;
        vendors.firebaseAnalytics = &firebase;
        vendors.maxSdk = &mediation;
        vendors.mediation = &mediation;
        vendors.aps = &prebid;
        vendors.appHarbr = &adQuality;
        vendors.consent = &consent;
        vendors.mobileAds = &consent;
        platform::Vendors::Install(vendors);
        FirebaseEventBuilder::SetFirebaseReady();
        Vellora::Static().deviceIDFA = "idfa-0001";
    }
    // The body runs before the members are destroyed, so the vendor pointers are withdrawn while
    // their targets still exist. The base destructor follows and resets the remaining process
    // state.
    ~InitializerKit() {
        platform::Vendors::Clear();
        FirebaseEventBuilder::ResetProcessState();
    }

    // Runs the initializer; true when its routine ended within `seconds` of real time.
    bool Initialize(double seconds = 5.0) {
        // Set on each run because a test may have swapped the facade for a new one since the last.
        services.Ads = facade.get();
        AdsServiceInitializerContext context{services, facade.get(), testing::TestMarket()};
        initializer = AdsServiceInitializerFactory::Create(context);
        // Shared with the routine, which can still be suspended when the wait below gives up; a
        // plain local would then be written after its end.
        auto done = std::make_shared<bool>(false);
        // The lambda captures nothing because the closure dies at the end of this statement, while
        // the coroutine lives on. Parameters are kept in its frame: the two references point at
        // kit members, and the flag is held by value.
        services.Threading->ExecuteOnMainThread(
            [](std::unique_ptr<IServiceInitializer<IAdsService>>& initializer,
               std::shared_ptr<IAdsService>& service,
               std::shared_ptr<bool> done) -> engine::Routine {
                co_await initializer->Initialize(service);
                *done = true;
            }(initializer, service, done));
        const double until = Now() + seconds;
        // Time moves only through the stepping in this loop, so the limit is in simulated seconds:
        // the default of 5 allows about 100 steps of 0.05.
        while (!*done && Now() < until) {
            StepSeconds(0.05);
        }
        return *done;
    }
    std::vector<std::string> ConsentEvents() const {
        std::vector<std::string> names;
        for (const std::string& name : analytics.Names()) {
            // Searching backwards from position 0 can match only at the start, so this is a prefix
            // test.
            if (name.rfind("Consent", 0) == 0) {
                names.push_back(name);
            }
        }
        return names;
    }
    // Returns no value when Firebase was never told anything, otherwise the ad personalisation
    // flag. A map without that entry makes at() throw.
    std::optional<bool> FirebaseConsent() const {
        if (!firebase.consent) {
            return std::nullopt;
        }
        return firebase.consent->at(platform::FirebaseConsentType::AdPersonalization);
    }

    vendors::SinkRecorder recorder{testing::KeptInMemory()};
    vendors::MediationStandIn mediation{vendors::MediationBehaviour{}, recorder};
    vendors::PrebidStandIn prebid{vendors::PrebidBehaviour{}, recorder};
    vendors::AdQualityStandIn adQuality{vendors::AdQualityBehaviour{}, recorder};
    vendors::ConsentStandIn consent{vendors::ConsentBehaviour{}, recorder, {}};
    ConsentRecordingFirebase firebase;
    InstantDialogExtension extension;
    std::shared_ptr<AdsService> facade = std::make_shared<AdsService>(prefs);
    // A member rather than a local, since the routine goes on using it across steps after a
    // timed-out Initialize has returned.
    std::unique_ptr<IServiceInitializer<IAdsService>> initializer;
    std::shared_ptr<IAdsService> service;
};

// One row of the consent table. The arrange function runs on a finished kit before the initializer
// starts, so it can override what the constructor set.
struct ConsentPath {
    const char* name;
    std::function<void(InitializerKit&)> arrange;
    std::vector<std::string> events;
    std::optional<bool> firebaseConsent;
    int defaultDialogs;
};

class ConsentPaths : public ::testing::TestWithParam<ConsentPath> {};

TEST_P(ConsentPaths, EndInTheLiveStackWithTheirEventsAndFirebaseConsent) {
    InitializerKit kit;
    // Without an extension there is no default dialog to count, so this has to be set before the
    // initializer runs.
    kit.services.Extension = &kit.extension;
    GetParam().arrange(kit);
    ASSERT_TRUE(kit.Initialize());
    kit.StepSeconds(1.0);  // the mediation SDK starts after the consent step
    EXPECT_EQ(kit.ConsentEvents(), GetParam().events);
    EXPECT_EQ(kit.FirebaseConsent(), GetParam().firebaseConsent);
    EXPECT_EQ(kit.extension.dialogs, GetParam().defaultDialogs);
    EXPECT_TRUE(kit.facade->IsInitialized());
    // The cast yields null for a placeholder service, so this proves that the rate-limited live
    // service was installed on each consent path.
    EXPECT_NE(dynamic_cast<RateLimitedAdsService*>(kit.facade->CurrentService().get()), nullptr);
}

// A ConsentInitEvent is expected for the consent SDK and another for the default dialog. An update
// error therefore gives two with the error between them, whereas a switched-off CMP gives one,
// from the dialog alone.
INSTANTIATE_TEST_SUITE_P(
    EveryRow, ConsentPaths,
    ::testing::Values(
        ConsentPath{"CmpSwitchedOff",
                    [](InitializerKit& kit) { kit.data->cmp.enabled = false; },
                    {"ConsentInitEvent"},
                    true,
                    1},
        ConsentPath{"EmptyAdvertisingId",
                    [](InitializerKit&) {
                        // Replaces the id set by the kit's constructor. The row expects the
                        // default dialog with no status event, and Firebase left untouched.
                        Vellora::Static().deviceIDFA = "00000000-0000-0000-0000-000000000000";
                    },
                    {"ConsentInitEvent"},
                    std::nullopt,
                    1},
        ConsentPath{"UpdateError",
                    [](InitializerKit& kit) { kit.consent.behaviour().updateErrorCode = 3; },
                    {"ConsentInitEvent", "ConsentErrorEvent", "ConsentInitEvent"},
                    false,
                    1},
        ConsentPath{"RequiredAndAnswered",
                    [](InitializerKit&) {},
                    {"ConsentInitEvent", "ConsentStatusEvent", "ConsentGrantedEvent"},
                    true,
                    0},
        ConsentPath{"RequiredAndFormError",
                    [](InitializerKit& kit) {
                        // The failure comes after the status is known, so the error follows the
                        // status event. Firebase is told false and the default dialog stays away.
                        kit.consent.behaviour().answerPolicy = ConsentAnswerPolicy::Error;
                    },
                    {"ConsentInitEvent", "ConsentStatusEvent", "ConsentErrorEvent"},
                    false,
                    0},
        ConsentPath{"Obtained",
                    [](InitializerKit& kit) {
                        // Consent from earlier needs no form, so the events end at the status and
                        // Firebase receives nothing new.
                        kit.consent.behaviour().status = UmpConsentStatus::Obtained;
                    },
                    {"ConsentInitEvent", "ConsentStatusEvent"},
                    std::nullopt,
                    0},
        ConsentPath{"NotRequired",
                    [](InitializerKit& kit) {
                        // A status that needs no form falls back to the default dialog, which
                        // brings the second ConsentInitEvent and a granted answer for Firebase.
                        kit.consent.behaviour().status = UmpConsentStatus::NotRequired;
                    },
                    {"ConsentInitEvent", "ConsentStatusEvent", "ConsentInitEvent"},
                    true,
                    1},
        ConsentPath{
            "Unknown",
            [](InitializerKit& kit) { kit.consent.behaviour().status = UmpConsentStatus::Unknown; },
            {"ConsentInitEvent", "ConsentStatusEvent", "ConsentInitEvent"},
            true,
            1}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(AdsInitializer, TheConsentEventsNameTheirPlatformAndError) {
    InitializerKit kit;
    kit.consent.behaviour().updateErrorCode = 3;
    ASSERT_TRUE(kit.Initialize());
    const auto inits = kit.analytics.Of<ConsentInitEvent>();
    ASSERT_EQ(inits.size(), 1u);  // no extension: no default dialog
    EXPECT_EQ(inits[0]->ConsentType, "UMP");
    const auto errors = kit.analytics.Of<ConsentErrorEvent>();
    ASSERT_EQ(errors.size(), 1u);
    EXPECT_EQ(errors[0]->Type, "generic");
    EXPECT_EQ(errors[0]->ErrorCode, 3);
    EXPECT_TRUE(
        kit.log->Contains("warning", "[AdsService] CMP error [3/Test consent update failure]"));
}

TEST(AdsInitializer, WithAdsDisabledOnlyTheDisabledServiceIsInstalled) {
    InitializerKit kit;
    // The switch is stored in the preferences, so the new facade built on the same store starts
    // out disabled.
    kit.facade->DisableAdsService();
    kit.facade = std::make_shared<AdsService>(kit.prefs);  // a new launch
    ASSERT_TRUE(kit.Initialize(0.5));
    EXPECT_NE(dynamic_cast<DisabledAdsService*>(kit.facade->CurrentService().get()), nullptr);
    EXPECT_TRUE(kit.recorder.Records("consent").empty());
    EXPECT_TRUE(kit.recorder.Records("mediation").empty());
}

TEST(AdsInitializer, EnablingAdsAgainBringsTheLiveStackBackInTheSameProcess) {
    InitializerKit kit;
    ASSERT_TRUE(kit.Initialize());
    kit.StepSeconds(1.0);
    kit.facade->DisableAdsService();
    auto nextLaunch = std::make_shared<AdsService>(kit.prefs);
    EXPECT_TRUE(nextLaunch->IsPermanentlyDisabled());
    // A permanently disabled facade must not accept the replacement, so the service found
    // afterwards is still the disabled one.
    nextLaunch->ReplaceService(std::make_shared<NoopAdsService>());
    EXPECT_NE(dynamic_cast<DisabledAdsService*>(nextLaunch->CurrentService().get()), nullptr);

    kit.facade->EnableAdsService();
    // Enabling clears the block but builds nothing; the live stack returns when the initializer
    // runs again.
    EXPECT_FALSE(kit.facade->IsInitialized());
    ASSERT_TRUE(kit.Initialize());
    kit.StepSeconds(2.0);
    EXPECT_TRUE(kit.facade->IsInitialized());
    EXPECT_TRUE(kit.facade->IsRewardedAdReady());
    // A fresh facade on the same store shows that the enabled state was saved and not just held in
    // memory.
    EXPECT_FALSE(AdsService(kit.prefs).IsPermanentlyDisabled());
}

// Ads switched off and on again in one process, with the load watchdog off and on.
class ReplacedStack : public ::testing::TestWithParam<bool> {
  protected:
    void SetUp() override {
        // Consent already obtained skips the form, and the skip periods set to zero below let an
        // interstitial show straight after the start.
        kit.consent.behaviour().status = UmpConsentStatus::Obtained;
        kit.data->adConfig.adLoadWatchdog.enabled = GetParam();
        kit.data->adConfig.skipAfterAppStart = 0;
        kit.data->adConfig.skipAfterAnyInterstitial = 0;
        kit.data->adConfig.skipAfterAnyRewarded = 0;
    }
    std::uint64_t Loads(platform::MaxAdFormat format) const {
        return kit.mediation.totals(format).loadsRequested;
    }
    std::uint64_t FullScreenLoads() const {
        return Loads(platform::MaxAdFormat::Interstitial) + Loads(platform::MaxAdFormat::Rewarded);
    }
    // Runs the initializer and lets the mediation SDK fill both full-screen formats.
    void StartStack() {
        ASSERT_TRUE(kit.Initialize());
        kit.StepSeconds(2.0);
        // Being ready shows that the first loads have finished, so later counts start from a
        // settled state.
        ASSERT_TRUE(kit.facade->IsRewardedAdReady());
    }
    void SwitchAdsOffAndOn() {
        kit.facade->DisableAdsService();
        kit.facade->EnableAdsService();
    }

    InitializerKit kit;
};

TEST_P(ReplacedStack, OnlyTheNewStackAnswersAndAStackSwitchedOffLoadsNothing) {
    StartStack();
    SwitchAdsOffAndOn();
    StartStack();
    auto& interstitial = kit.mediation.Callbacks(platform::MaxAdFormat::Interstitial);
    // The first stack subscribed too; a count of 2 would mean it was still listening after being
    // switched off.
    EXPECT_EQ(interstitial.OnAdHiddenEvent.SubscriberCount(), 1u);

    // Taken just before the show so that the start-up events and loads drop out. Two live stacks
    // would raise these counts by 2 instead of 1.
    const auto shownBefore = kit.analytics.Of<AdShownEvent>().size();
    const auto loadsBefore = Loads(platform::MaxAdFormat::Interstitial);
    std::optional<bool> result;
    kit.facade->ShowInterstitial("inter-id", [&](bool shown) { result = shown; });
    // Steps past the moment the ad can be closed, so the result callback and the follow-up load
    // have both happened.
    kit.StepSeconds(kit.mediation.behaviour().closableSeconds + 0.5);
    EXPECT_EQ(result, true);
    EXPECT_EQ(kit.analytics.Of<AdShownEvent>().size(), shownBefore + 1);
    EXPECT_EQ(Loads(platform::MaxAdFormat::Interstitial), loadsBefore + 1);

    // Every load fails from now on: a stack still alive would retry for ever.
    kit.mediation.behaviour().fillRate = 0.0;
    // Plays the ad loaded before the fill rate dropped; the load that follows it then fails, which
    // leaves a retry due when ads are disabled.
    kit.facade->ShowRewardedAd("rewarded-id", {});
    kit.StepSeconds(kit.mediation.behaviour().rewardSeconds + 1.0);
    kit.facade->DisableAdsService();
    // Read after disabling, so the two minutes below must add nothing. Steps of 0.25 make that 480
    // frames instead of 2400.
    const auto loadsWhenDisabled = FullScreenLoads();
    kit.StepSeconds(120.0, 0.25f);
    EXPECT_EQ(FullScreenLoads(), loadsWhenDisabled);
}

// The game's callback switches ads off and on, which lets the stack that calls it go.
TEST_P(ReplacedStack, ARewardCallbackThatSwitchesAdsLeavesTheNextStackWorking) {
    StartStack();
    std::optional<bool> result;
    kit.facade->ShowRewardedAd("rewarded-id", [&](bool earned) {
        result = earned;
        // Runs while the old stack is still calling this function, so the stack must stay alive
        // until the call returns.
        SwitchAdsOffAndOn();
    });
    kit.StepSeconds(kit.mediation.behaviour().rewardSeconds + 1.0);
    ASSERT_EQ(result, true);
    EXPECT_FALSE(kit.facade->IsInitialized());

    StartStack();
    // Cleared so that the true left by the first ad cannot satisfy the check on the second.
    result.reset();
    kit.facade->ShowRewardedAd("rewarded-id", [&](bool earned) { result = earned; });
    kit.StepSeconds(kit.mediation.behaviour().rewardSeconds + 1.0);
    EXPECT_EQ(result, true);
    EXPECT_EQ(
        kit.mediation.Callbacks(platform::MaxAdFormat::Rewarded).OnAdHiddenEvent.SubscriberCount(),
        1u);
}

INSTANTIATE_TEST_SUITE_P(Watchdog, ReplacedStack, ::testing::Bool(),
                         [](const auto& info) { return info.param ? "On" : "Off"; });

TEST(AdsInitializer, ABannerAskedForBeforeTheStackIsReadyShowsOnceItIs) {
    InitializerKit kit;
    kit.consent.behaviour().status = UmpConsentStatus::Obtained;
    // These calls arrive before any live service exists, so the facade must remember the last wish
    // for each format: banner shown, MREC hidden.
    kit.facade->ShowBanner();
    kit.facade->ShowMrec();
    kit.facade->HideMrec();
    ASSERT_TRUE(kit.Initialize());
    kit.StepSeconds(2.0);
    EXPECT_TRUE(kit.mediation.IsAdViewVisible("banner-unit"));
    EXPECT_FALSE(kit.mediation.IsAdViewVisible("mrec-unit"));
}

TEST(AdsInitializer, WithEverySlotOffTheStackIsStillInstalled) {
    InitializerKit kit;
    kit.consent.behaviour().status = UmpConsentStatus::Obtained;
    // Switches the slots off while the watchdog stays on, the combination in which it might report
    // formats that were never meant to load.
    kit.data->adConfig.adSlots = {false, false, false, false, false};
    kit.data->adConfig.adLoadWatchdog.enabled = true;
    ASSERT_TRUE(kit.Initialize());
    // Thirty seconds give the watchdog time to speak up if it mistakes a disabled slot for a stuck
    // one.
    kit.StepSeconds(30.0);
    for (const char* format : {"Banner", "MREC", "Interstitial", "Rewarded"}) {
        EXPECT_TRUE(kit.log->Contains("warning",
                                      std::string("[AdsService] AD ") + format + " slot disabled"));
    }
    EXPECT_TRUE(kit.facade->IsInitialized());
    for (const auto& record : kit.recorder.Records("mediation")) {
        EXPECT_NE(record.name, "load");
    }
    EXPECT_FALSE(kit.log->Contains("error",
                                   "[AdLoadWatchdog] Interstitial not ready but not "
                                   "loading or showing, internet status "
                                   "[ReachableViaLocalAreaNetwork]"));
}

TEST(AdsInitializer, AFailedMediationStartLeavesTheFacadeWithoutAds) {
    InitializerKit kit;
    kit.consent.behaviour().status = UmpConsentStatus::Obtained;
    kit.mediation.behaviour().initializeFails = true;
    // The routine still ends normally: the mediation failure appears as a log line and an
    // uninitialised facade, not as a hang.
    ASSERT_TRUE(kit.Initialize());
    kit.StepSeconds(2.0);
    EXPECT_TRUE(kit.log->Contains("error", "[AdsService] MaxSdk initialization failure"));
    EXPECT_FALSE(kit.facade->IsInitialized());
}

TEST(AdsInitializer, OnlyTheFirstConsentStatusOfTheProcessIsKept) {
    InitializerKit kit;
    kit.consent.behaviour().status = UmpConsentStatus::Obtained;
    ASSERT_TRUE(kit.Initialize());
    kit.consent.behaviour().status = UmpConsentStatus::NotRequired;
    kit.facade->EnableAdsService();
    ASSERT_TRUE(kit.Initialize());
    EXPECT_EQ(SystemLoadTracking::ConsentStatus, UmpConsentStatus::Obtained);
}

TEST(AdsInitializer, AppHarbrStartsWithItsKeyAndReportsItsLoadTime) {
    InitializerKit kit;
    kit.consent.behaviour().status = UmpConsentStatus::Obtained;
    kit.data->adConfig.appHarbr.enabled = true;
    kit.data->adConfig.appHarbr.apiKey = "harbr-key";
    ASSERT_TRUE(kit.Initialize());
    kit.StepSeconds(1.0);
    std::vector<std::string> loaded;
    for (const auto* event : kit.analytics.Of<SubsystemLoadEvent>()) {
        loaded.push_back(event->SubsystemName);
    }
    // The exact vector also fixes the order: the ad quality SDK reports its load before the
    // mediation SDK does.
    EXPECT_EQ(loaded, (std::vector<std::string>{"AppHarbr", "AppLovinMax"}));
}

TEST(AdsInitializer, AppHarbrWithoutAKeyIsLoggedAndAdsGoOn) {
    InitializerKit kit;
    kit.consent.behaviour().status = UmpConsentStatus::Obtained;
    // The key is left at its default here. The failure must be logged without stopping the rest of
    // the stack, which the last check covers.
    kit.data->adConfig.appHarbr.enabled = true;
    ASSERT_TRUE(kit.Initialize());
    kit.StepSeconds(1.0);
    EXPECT_TRUE(kit.log->Contains("error", "[AdsService] AppHarbr initialization failed"));
    EXPECT_TRUE(kit.facade->IsInitialized());
}

}  // namespace
}  // namespace shoal::sdk
