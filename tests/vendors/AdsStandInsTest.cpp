#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/Log.h"
#include "engine/core/Runtime.h"
#include "tests/support/ScopedGameTime.h"
#include "vendors/adquality/AdQualityStandIn.h"
#include "vendors/googleads/ConsentStandIn.h"
#include "vendors/mediation/MediationStandIn.h"
#include "vendors/mediation/TestAdScreen.h"
#include "vendors/prebid/PrebidStandIn.h"

namespace shoal::vendors {
namespace {

// The stand-ins answer through the platform's scheduler, in the frames' game time.
const shoal::testing::ScopedGameTime gameTime;

using platform::MaxAdFormat;

SinkRecorderSettings InMemory() {
    SinkRecorderSettings settings;
    settings.keepInMemory = true;
    return settings;
}

// Collects the engine's error lines while it lives.
class ErrorLines {
  public:
    ErrorLines()
        : subscription_(engine::Log::OnMessage().Subscribe(
              [this](const std::string& message, const std::string&, engine::LogType type) {
                  // Warnings are passed over, so a test that expects a line here demands a real
                  // error.
                  if (type == engine::LogType::Error) {
                      lines.push_back(message);
                  }
              })) {}
    ~ErrorLines() { engine::Log::OnMessage().Unsubscribe(subscription_); }

    std::vector<std::string> lines;

  private:
    // Declared after lines, so the vector already exists when the subscription starts to deliver
    // into it.
    engine::Subscription subscription_;
};

// One malformed behaviour file. The name becomes the end of the test's name, so it must be unique
// in the list and hold only letters, digits or underscores.
struct BadFile {
    const char* name;
    const char* text;
};

class BadMediationFile : public ::testing::TestWithParam<BadFile> {};

TEST_P(BadMediationFile, GivesALogLineAndTheDefaults) {
    ErrorLines errors;
    const MediationBehaviour behaviour = ParseMediationBehaviour(GetParam().text);
    // Comparing with a freshly built value instead of written numbers keeps the test true when a
    // default changes.
    const MediationBehaviour defaults;
    EXPECT_EQ(behaviour.fillRate, defaults.fillRate);
    EXPECT_EQ(behaviour.loadSeconds, defaults.loadSeconds);
    EXPECT_EQ(behaviour.showPolicy, defaults.showPolicy);
    EXPECT_EQ(behaviour.failureCodes, defaults.failureCodes);
    EXPECT_FALSE(errors.lines.empty());
}

// The first two texts fail as whole documents; the other five are valid JSON objects with one bad
// value each, being out of range, an unknown word or the wrong type.
INSTANTIATE_TEST_SUITE_P(Cases, BadMediationFile,
                         ::testing::Values(BadFile{"NotJson", "{fill"},
                                           BadFile{"NotAnObject", "[1, 2]"},
                                           BadFile{"FillAboveOne", R"({"fillRate": 1.5})"},
                                           BadFile{"NegativeLatency", R"({"loadSeconds": -1})"},
                                           BadFile{"UnknownPolicy", R"({"showPolicy": "skip"})"},
                                           BadFile{"FailuresNotAList", R"({"failures": 204})"},
                                           BadFile{"TextForNumber", R"({"fillRate": "most"})"}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(MediationBehaviourFile, ReadsEveryKeyItDocuments) {
    const MediationBehaviour b = ParseMediationBehaviour(
        R"({"fillRate": 0.25, "loadSeconds": 2, "failures": [{"code": -1009}, {"code": 204}],
            "showPolicy": "close-early", "closableSeconds": 3, "rewardSeconds": 9,
            "bannerRefreshSeconds": 45, "tablet": true, "initializeFails": true})");
    EXPECT_EQ(b.fillRate, 0.25);
    EXPECT_EQ(b.loadSeconds, 2.0);
    // Vectors compare in order, so the failure codes must keep the order of the file, negative
    // ones included.
    EXPECT_EQ(b.failureCodes, (std::vector<std::int32_t>{-1009, 204}));
    EXPECT_EQ(b.showPolicy, AdShowPolicy::CloseEarly);
    EXPECT_EQ(b.closableSeconds, 3.0);
    EXPECT_EQ(b.rewardSeconds, 9.0);
    EXPECT_EQ(b.bannerRefreshSeconds, 45.0);
    EXPECT_TRUE(b.tablet);
    EXPECT_TRUE(b.initializeFails);
}

TEST(OtherAdStandInFiles, BadValuesFallBackToTheDefaults) {
    ErrorLines errors;
    EXPECT_EQ(ParsePrebidBehaviour(R"({"bidRate": 2})").bidRate, PrebidBehaviour{}.bidRate);
    EXPECT_EQ(ParseAdQualityBehaviour(R"({"blockShare": -0.5})").blockShare,
              AdQualityBehaviour{}.blockShare);
    EXPECT_EQ(ParseConsentBehaviour(R"({"status": "Maybe"})").status,
              platform::UmpConsentStatus::Required);
    EXPECT_EQ(ParseConsentBehaviour(R"({"answerPolicy": 3})").answerPolicy,
              ConsentAnswerPolicy::Accept);
    // Four bad values, four lines: each fallback must be logged exactly once, where the mediation
    // cases above accept one line or more.
    EXPECT_EQ(errors.lines.size(), 4u);
}

class MediationScreen : public ::testing::Test {
  protected:
    // Turns seconds into whole frames, rounded to the nearest: 0.1 gives 2 + 0.5, cut to 2 frames.
    // Without the added half, a quotient just under a whole number would lose a frame.
    void Step(double seconds) {
        for (int i = 0; i < static_cast<int>(seconds / 0.05 + 0.5); ++i) {
            runtime.Step(0.05f);
        }
    }
    // Waits two frames beyond the load time so that the answer has arrived. Tests set the fill
    // rate to 1.0 first, which makes sure there is an ad to show.
    void LoadRewarded() {
        mediation.LoadRewardedAd("rewarded-unit");
        Step(mediation.behaviour().loadSeconds + 0.1);
    }

    // The order of these members matters. The recorder must exist before the mediation that is
    // built with it, and the subscriptions come last so that they are destroyed first, while the
    // callback list and the mediation are still there.
    engine::Runtime runtime;
    SinkRecorder recorder{InMemory()};
    MediationStandIn mediation{MediationBehaviour{}, recorder};
    std::vector<std::string> callbacks;
    platform::VendorSubscriptions subscriptions;

    // Notes one word for each rewarded callback, so a test can compare what came, and in which
    // order, as a single list. Call it before the ad is shown, or early callbacks are missed.
    void Listen() {
        auto& rewarded = mediation.Callbacks(MaxAdFormat::Rewarded);
        subscriptions.Add(rewarded.OnAdRevenuePaidEvent,
                          [this](const std::string&, const platform::MaxSdkAdInfo&) {
                              callbacks.push_back("revenue");
                          });
        subscriptions.Add(
            rewarded.OnAdReviewCreativeIdGeneratedEvent,
            [this](const std::string&, const std::string&, const platform::MaxSdkAdInfo&) {
                callbacks.push_back("creative");
            });
        subscriptions.Add(rewarded.OnAdReceivedRewardEvent,
                          [this](const std::string&, const platform::MaxSdkReward&,
                                 const platform::MaxSdkAdInfo&) { callbacks.push_back("reward"); });
        subscriptions.Add(rewarded.OnAdHiddenEvent,
                          [this](const std::string&, const platform::MaxSdkAdInfo&) {
                              callbacks.push_back("hidden");
                          });
    }
};

TEST_F(MediationScreen, ARewardedTestAdSaysWhatItIsAndOffersCloseOnlyAfterAFewSeconds) {
    mediation.behaviour().fillRate = 1.0;
    mediation.behaviour().showPolicy = AdShowPolicy::Player;
    Listen();
    LoadRewarded();
    mediation.ShowRewardedAd("rewarded-unit", "rewarded-id");
    TestAdScreen* screen = mediation.screen();
    ASSERT_NE(screen, nullptr);
    ASSERT_NE(runtime.Find(TestAdScreen::ObjectName), nullptr);
    EXPECT_FALSE(screen->closeButton()->gameObject().activeSelf());
    // A tap on the button while its object is inactive must have no effect; the ad is still
    // showing afterwards.
    screen->closeButton()->Tap();
    EXPECT_TRUE(mediation.IsShowing(MaxAdFormat::Rewarded));

    Step(mediation.behaviour().closableSeconds + 0.1);
    EXPECT_TRUE(screen->closeButton()->gameObject().activeSelf());
    EXPECT_NE(screen->statusText().find("forfeits"), std::string::npos);
    // The step above ended 0.1 seconds after closing became possible. Adding the difference
    // between the two times brings the total since the show to rewardSeconds + 0.1, just past the
    // moment the reward is due.
    Step(mediation.behaviour().rewardSeconds - mediation.behaviour().closableSeconds);
    EXPECT_EQ(screen->statusText(), "Reward earned");
    screen->closeButton()->Tap();
    // The closed ad gets one frame before the test looks for its object, which must be gone by
    // then.
    runtime.Step(0.05f);
    EXPECT_FALSE(mediation.IsShowing(MaxAdFormat::Rewarded));
    EXPECT_EQ(runtime.Find(TestAdScreen::ObjectName), nullptr);
    EXPECT_EQ(callbacks, (std::vector<std::string>{"revenue", "creative", "reward", "hidden"}));
}

TEST_F(MediationScreen, ClosingARewardedAdEarlyPaysNoReward) {
    mediation.behaviour().fillRate = 1.0;
    mediation.behaviour().showPolicy = AdShowPolicy::CloseEarly;
    Listen();
    LoadRewarded();
    mediation.ShowRewardedAd("rewarded-unit", "rewarded-id");
    // No tap is made here, since this policy closes the ad by itself. Waiting a second past the
    // reward time also catches a reward that would arrive after the closing.
    Step(mediation.behaviour().rewardSeconds + 1.0);
    EXPECT_EQ(callbacks, (std::vector<std::string>{"revenue", "creative", "hidden"}));
    EXPECT_EQ(mediation.totals(MaxAdFormat::Rewarded).rewarded, 0u);
}

TEST_F(MediationScreen, TheFillRateDecidesHowManyLoadsSucceed) {
    mediation.behaviour().fillRate = 0.5;
    for (int i = 0; i < 200; ++i) {
        mediation.LoadInterstitial("inter-unit");
        // Each load is answered before the next is requested, so the two totals below add up to
        // all 200.
        Step(mediation.behaviour().loadSeconds + 0.05);
    }
    const auto& totals = mediation.totals(MaxAdFormat::Interstitial);
    EXPECT_EQ(totals.loadsFilled + totals.loadsFailed, 200u);
    // With independent draws at 0.5, 200 loads fill 100 on average with a standard deviation of
    // about 7, so these limits lie roughly four deviations away on either side.
    EXPECT_GT(totals.loadsFilled, 70u);
    EXPECT_LT(totals.loadsFilled, 130u);
}

TEST_F(MediationScreen, ABannerRefreshesByItselfAndPaysWhileItIsVisible) {
    mediation.behaviour().fillRate = 1.0;
    mediation.CreateBanner("banner-unit", platform::MaxAdViewPosition::BottomCenter);
    Step(mediation.behaviour().loadSeconds + 0.1);
    // The banner has had time to load but is not visible yet, and a hidden banner must not count
    // as shown.
    EXPECT_EQ(mediation.totals(MaxAdFormat::Banner).shown, 0u);
    mediation.ShowBanner("banner-unit");
    EXPECT_TRUE(mediation.IsAdViewVisible("banner-unit"));
    runtime.Step(0.05f);
    EXPECT_NE(runtime.Find("Mediation test ad view banner-unit"), nullptr);
    // Each refresh loads again after the interval and pays once the new ad has loaded.
    Step(2 * (mediation.behaviour().loadSeconds + mediation.behaviour().bannerRefreshSeconds) +
         0.1);
    // The load from CreateBanner and two refreshes make three. All three also count as shown,
    // because the first ad counts once ShowBanner has made it visible.
    EXPECT_EQ(mediation.totals(MaxAdFormat::Banner).loadsRequested, 3u);
    EXPECT_EQ(mediation.totals(MaxAdFormat::Banner).shown, 3u);
    mediation.HideBanner("banner-unit");
    runtime.Step(0.05f);
    EXPECT_EQ(runtime.Find("Mediation test ad view banner-unit"), nullptr);
}

TEST(ConsentStandInAnswers, AFormAnsweredOnceIsObtainedAtTheNextLaunch) {
    // The process id keeps test programs that run at the same time from sharing this file.
    const auto file = std::filesystem::temp_directory_path() /
                      ("shoal-consent-" + std::to_string(::getpid()) + ".json");
    // Ids are reused, and an answer left by an earlier process would make the status below start
    // as Obtained.
    std::filesystem::remove(file);
    engine::Runtime runtime;
    SinkRecorder recorder{InMemory()};
    {
        ConsentStandIn consent(ConsentBehaviour{}, recorder, file);
        ConsentBehaviour& behaviour = consent.behaviour();
        // Under this policy the form stays open until the test calls Answer.
        behaviour.answerPolicy = ConsentAnswerPolicy::Player;
        EXPECT_EQ(consent.ConsentStatus(), platform::UmpConsentStatus::Required);
        // The outer optional tells whether the callback ran at all, the inner one whether it
        // brought an error. A plain optional could not tell "not called" from "called without an
        // error".
        std::optional<std::optional<platform::UmpFormError>> dismissed;
        consent.LoadAndShowConsentFormIfRequired([&](const auto& error) { dismissed = error; });
        EXPECT_TRUE(consent.IsFormShowing());
        runtime.Step(0.05f);
        engine::GameObject* form = runtime.Find("Consent form (test)");
        ASSERT_NE(form, nullptr);
        consent.Answer(true);
        // No frame is stepped after Answer, so the callback must have run within that call.
        ASSERT_TRUE(dismissed.has_value());
        EXPECT_FALSE(dismissed->has_value());
        EXPECT_EQ(consent.ConsentStatus(), platform::UmpConsentStatus::Obtained);
    }
    ConsentStandIn nextLaunch(ConsentBehaviour{}, recorder, file);
    EXPECT_EQ(nextLaunch.ConsentStatus(), platform::UmpConsentStatus::Obtained);
    std::filesystem::remove(file);
}

TEST(AdQualityStandInIncidents, BlocksTheConfiguredShareOfWatchedLoads) {
    engine::Runtime runtime;
    SinkRecorder recorder{InMemory()};
    AdQualityBehaviour behaviour;
    behaviour.blockShare = 0.3;
    AdQualityStandIn quality(behaviour, recorder);
    int blocked = 0;
    int analyzed = 0;
    platform::VendorSubscriptions subscriptions;
    subscriptions.Add(quality.OnAdBlocked(), [&](const platform::AppHarbrIncident& incident) {
        EXPECT_EQ(incident.BlockReasons, behaviour.blockReasons);
        ++blocked;
    });
    subscriptions.Add(quality.OnAdAnalyzed(), [&](const auto&) { ++analyzed; });
    platform::AppHarbrConfiguration configuration;
    configuration.androidKey = "key";
    quality.Initialize(platform::AppHarbrMediationSdk::Max, configuration);
    // Ten frames give the initialization half a second of game time before the first load is
    // watched.
    for (int i = 0; i < 10; ++i) {
        runtime.Step(0.05f);
    }
    for (int i = 0; i < 300; ++i) {
        quality.WatchInterstitial("inter-unit");
    }
    for (int i = 0; i < 30; ++i) {
        runtime.Step(0.05f);
    }
    // Each watched load must end in exactly one of the two callbacks, within the 1.5 seconds
    // stepped above.
    EXPECT_EQ(blocked + analyzed, 300);
    // A share of 0.3 gives 90 blocked loads of 300 on average. With independent draws the standard
    // deviation is about 8, so 60 and 120 are nearly four deviations away.
    EXPECT_GT(blocked, 60);
    EXPECT_LT(blocked, 120);
}

}  // namespace
}  // namespace shoal::vendors
