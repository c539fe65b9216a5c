/*
 * Runs the whole SDK start-up, frame by frame, against a scripted backend, and checks the order of
 * the steps and the configuration that wins. A test sets the answer for ConfigUrl, calls Start,
 * and steps until Corvane reports that it is initialized; then it reads the applied data, the
 * cache file, the log and the recorded vendor events. Several tests call Start twice or write the
 * cache file first, to see how a later launch uses what an earlier one left. The last ones replace
 * the ads stack while it is in use or still starting.
 */
#include <algorithm>
#include <optional>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "sdk/ads/AdsServiceInitializerFactory.h"
#include "sdk/ads/PlaceholderAdsServices.h"
#include "sdk/analytics/AnalyticsEvents.h"
#include "sdk/analytics/FirebaseEventBuilder.h"
#include "sdk/backend/BackendSettings.h"
#include "sdk/backend/Vellora.h"
#include "sdk/backend/VelloraRemoteConfig.h"
#include "support/SdkHarness.h"

namespace shoal::sdk {
namespace {

using engine::net::testing::FakeWebRequests;
using testing::ConfigDocument;
using testing::SdkHarness;

class CorvaneStartup : public ::testing::Test {
  protected:
    SdkHarness sdk;
};

TEST_F(CorvaneStartup, RunsTheElevenStepsInOrderOnePerFrame) {
    sdk.web.Respond(SdkHarness::ConfigUrl, FakeWebRequests::Ok(ConfigDocument("v1")));
    sdk.Start();

    // The step is noted before the first frame too, so that step 0 is seen. The bound of 500
    // entries ends the loop if the start-up gets stuck.
    std::vector<int> stepPerFrame{Corvane::StartupStep()};
    while (!Corvane::Initialized() && stepPerFrame.size() < 500) {
        sdk.Step();
        stepPerFrame.push_back(Corvane::StartupStep());
    }
    ASSERT_TRUE(Corvane::Initialized());

    // Every step appears, in order, and no two steps share a frame.
    std::vector<int> distinct;
    // Repeats are folded together, since a step may wait over several frames: 3, 3, 4, 5 becomes
    // 3, 4, 5. A jump from 3 to 5 would mean that two steps ran in one frame, and it fails with
    // the frame's number.
    for (std::size_t frame = 0; frame < stepPerFrame.size(); ++frame) {
        if (distinct.empty() || distinct.back() != stepPerFrame[frame]) {
            if (!distinct.empty()) {
                EXPECT_EQ(stepPerFrame[frame], distinct.back() + 1) << "frame " << frame;
            }
            distinct.push_back(stepPerFrame[frame]);
        }
    }
    EXPECT_EQ(distinct, (std::vector<int>{0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10}));
    EXPECT_TRUE(sdk.log->Contains("info", "[Corvane] Initializing @ 1.23s"));
    EXPECT_TRUE(sdk.log->Contains("info", "[Corvane] Initialized @ 1.23s"));
}

TEST_F(CorvaneStartup, AppliesTheRemoteConfigurationAndCachesIt) {
    const std::string document = ConfigDocument("v1", 7);
    sdk.web.Respond(SdkHarness::ConfigUrl, FakeWebRequests::Ok(document));
    sdk.Start();
    ASSERT_GT(sdk.StepUntilInitialized(), 0);

    EXPECT_EQ(Corvane::Data().GetAdConfig().skipAfterAppStart, 7);
    EXPECT_EQ(Corvane::Data().CurrentConfigVersion(), "v1");
    EXPECT_EQ(Vellora::GetLocalizedText("hello"), "Hello v1");
    // The cache is the text as received, so a later launch parses the same bytes as this one.
    EXPECT_EQ(testing::ReadText(sdk.CachePath()), document);
    EXPECT_TRUE(sdk.log->Contains("info", "[VelloraRemoteConfig] Configuration response: " +
                                              std::to_string(document.size()) + " bytes"));
    // The configuration version becomes the app version of every event from then on.
    EXPECT_EQ(Vellora::Static().appVersion, "v1");
    // In game time the stand-in's attribution (20 ms) is in before the start-up ends.
    EXPECT_EQ(sdk.SentEvents(), (std::vector<std::string>{"app_start", "conversion_data"}));
}

TEST_F(CorvaneStartup, TheRequestCarriesTheTokenAndEncodedDeviceValues) {
    sdk.web.Respond(SdkHarness::ConfigUrl, FakeWebRequests::Ok(ConfigDocument("v1")));
    // The value holds characters that mean something in a query. Without encoding, the "&" would
    // end the parameter and begin another; it has to arrive as %26, "=" as %3D and the space as
    // %20.
    sdk.vellora->fields["IDFA"] = [] { return platform::JavaValue(std::string("a&b=c d")); };
    sdk.Start();
    ASSERT_GT(sdk.StepUntilInitialized(), 0);

    const auto requests = sdk.web.Requests();
    // Asserted because requests[0] is read below, and it also shows that the start-up asks once.
    ASSERT_EQ(requests.size(), 1u);
    const auto& url = requests[0].url;
    EXPECT_NE(url.find("&device_idfa=a%26b%3Dc%20d&device_id=device-0001"), std::string::npos)
        << url;
    EXPECT_EQ(requests[0].timeout, std::chrono::milliseconds(5000));
    ASSERT_EQ(requests[0].headers.size(), 1u);
    EXPECT_EQ(requests[0].headers[0].first, "Authorization");
    EXPECT_EQ(requests[0].headers[0].second, "Bearer " + BackendSettings::BuiltInToken());
    // The token belongs in the request header; no recorded log line may contain it, whatever its
    // level.
    for (const auto& line : sdk.log->lines) {
        EXPECT_EQ(line.message.find(BackendSettings::BuiltInToken()), std::string::npos);
    }
}

TEST_F(CorvaneStartup, ASecondStartAppliesTheCacheBeforeTheNetworkAnswers) {
    sdk.web.Respond(SdkHarness::ConfigUrl, FakeWebRequests::Ok(ConfigDocument("v1", 7)));
    sdk.Start();
    ASSERT_GT(sdk.StepUntilInitialized(), 0);

    // Holding the answer keeps the start-up waiting on the network, so that what the cache alone
    // brought can be looked at.
    sdk.web.Hold(SdkHarness::ConfigUrl);
    // The second Start uses the same harness and so finds the cache and the session count of the
    // first, as a relaunch of the game would.
    sdk.Start();
    sdk.Step(30);
    // One held request proves that the network was asked, so the values below come from the cache
    // and not from an answer.
    ASSERT_EQ(sdk.web.HeldCount(SdkHarness::ConfigUrl), 1u);
    EXPECT_FALSE(Corvane::Initialized());
    EXPECT_EQ(VelloraRemoteConfig::Static().version, "v1");
    EXPECT_EQ(Vellora::Static().remoteConfig.adConfig.skipAfterAppStart, 7);
    EXPECT_TRUE(sdk.log->Contains("info", "[VelloraRemoteConfig] Local config loaded"));

    ASSERT_TRUE(
        sdk.web.Complete(SdkHarness::ConfigUrl, FakeWebRequests::Ok(ConfigDocument("v2", 9))));
    ASSERT_GT(sdk.StepUntilInitialized(), 0);
    EXPECT_EQ(Corvane::Data().GetAdConfig().skipAfterAppStart, 9);
    EXPECT_EQ(Corvane::Data().SessionSerialNumber(), 2);
    EXPECT_FALSE(Corvane::Data().IsFirstGameStart());
    // The initial version stays what the first launch received, while the current one follows the
    // newest answer.
    EXPECT_EQ(Corvane::Data().InitialConfigVersion(), "v1");
    EXPECT_EQ(Corvane::Data().CurrentConfigVersion(), "v2");
}

enum class Cache { None, Good };

// One way for the download to fail, with what was cached before and what has to remain after. An
// empty expectedVersion means that no document could be applied; cacheKept tells whether the file
// still exists at the end.
struct FailureCase {
    const char* name;
    platform::WebResponse response;
    Cache cache;
    const char* expectedLine;  // level:message
    const char* expectedVersion;
    bool cacheKept;
};

class ConfigurationFailure : public CorvaneStartup,
                             public ::testing::WithParamInterface<FailureCase> {};

TEST_P(ConfigurationFailure, EndsInitialisedWithTheBestConfigurationAtHand) {
    const FailureCase& failure = GetParam();
    if (failure.cache == Cache::Good) {
        testing::WriteText(sdk.CachePath(), ConfigDocument("cached", 3));
    }
    sdk.web.Respond(SdkHarness::ConfigUrl, failure.response);
    sdk.Start();

    ASSERT_GT(sdk.StepUntilInitialized(), 0);
    // Set in each of these cases, so the flag says that the loading is over, not that a document
    // was found.
    EXPECT_TRUE(VelloraRemoteConfig::Static().initialized);
    EXPECT_EQ(VelloraRemoteConfig::Static().version, failure.expectedVersion);
    const std::string expected = failure.expectedLine;
    // The first colon parts the level from the message. The messages hold colons of their own,
    // which stay in the second part.
    const auto colon = expected.find(':');
    EXPECT_TRUE(sdk.log->Contains(expected.substr(0, colon), expected.substr(colon + 1)))
        << failure.expectedLine;
    EXPECT_EQ(std::filesystem::exists(sdk.CachePath()), failure.cacheKept);
    // With no document at all, the built-in default of 30 seconds is what the game sees.
    if (std::string(failure.expectedVersion).empty()) {
        EXPECT_EQ(Corvane::Data().GetAdConfig().skipAfterAppStart, 30);
    }
}

// A request that fails, or a status such as 404, leaves the cache file alone; the 7 bytes logged
// are the body "missing". A malformed body in an OK answer drops the file, yet "cached" stays the
// applied version, because it was loaded before the answer came and there is no packaged document
// here.
INSTANTIATE_TEST_SUITE_P(
    RemoteConfig, ConfigurationFailure,
    ::testing::Values(
        FailureCase{"NoNetwork", FakeWebRequests::Unreachable("Could not connect"), Cache::None,
                    "error:[VelloraRemoteConfig] Error: Could not connect", "", false},
        FailureCase{"NoNetworkWithCache", FakeWebRequests::Unreachable("Could not connect"),
                    Cache::Good, "error:[VelloraRemoteConfig] Error: Could not connect", "cached",
                    true},
        FailureCase{"TimeOut", FakeWebRequests::Unreachable("Timeout was reached"), Cache::Good,
                    "error:[VelloraRemoteConfig] Error: Timeout was reached", "cached", true},
        FailureCase{"NotFound", FakeWebRequests::Status(404, "missing"), Cache::Good,
                    "info:[VelloraRemoteConfig] Configuration response: 7 bytes", "cached", true},
        FailureCase{"MalformedBody", FakeWebRequests::Ok("{\"version\": "), Cache::Good,
                    "error:[VelloraRemoteConfig] Failed to download remote config", "cached",
                    false}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(CorvaneStartup, AMalformedBodyFallsBackToThePackagedDocument) {
    testing::WriteText(sdk.CachePath(), ConfigDocument("cached"));
    // The difference from the MalformedBody case: with a packaged document present, it takes the
    // place of the cached one that was already applied, and skipAfterAppStart becomes 4.
    sdk.app.resources["GameConfig_shoal-dev_1.0.0"] = ConfigDocument("packaged", 4);
    sdk.web.Respond(SdkHarness::ConfigUrl, FakeWebRequests::Ok("[1, 2"));
    sdk.Start();
    ASSERT_GT(sdk.StepUntilInitialized(), 0);
    EXPECT_EQ(VelloraRemoteConfig::Static().version, "packaged");
    EXPECT_EQ(Corvane::Data().GetAdConfig().skipAfterAppStart, 4);
    EXPECT_FALSE(std::filesystem::exists(sdk.CachePath()));
}

TEST_F(CorvaneStartup, AMalformedCachedFileIsReportedDroppedAndReplacedByThePackagedOne) {
    // The text breaks off after a key, like a write that was cut short. Its version is readable,
    // but nothing of it may be applied.
    testing::WriteText(sdk.CachePath(), "{\"version\": \"cached\", \"game_config\": ");
    sdk.app.resources["GameConfig_shoal-dev_1.0.0"] = ConfigDocument("packaged", 4);
    sdk.web.Respond(SdkHarness::ConfigUrl, FakeWebRequests::Unreachable());
    sdk.Start();
    ASSERT_GT(sdk.StepUntilInitialized(), 0);

    const auto reported =
        std::count_if(sdk.log->lines.begin(), sdk.log->lines.end(), [](const auto& line) {
            return line.level == "error" &&
                   line.message.starts_with(
                       "[VelloraRemoteConfig] LoadLocalGameConfig Resources exception: ");
        });
    // The file is dropped after the first failed read, so the same fault is not reported a second
    // time.
    EXPECT_EQ(reported, 1);
    EXPECT_EQ(VelloraRemoteConfig::Static().version, "packaged");
    EXPECT_FALSE(std::filesystem::exists(sdk.CachePath()));
}

TEST_F(CorvaneStartup, WithoutAnyConfigurationPostInitReportsIt) {
    sdk.web.Respond(SdkHarness::ConfigUrl, FakeWebRequests::Unreachable());
    sdk.Start();
    ASSERT_GT(sdk.StepUntilInitialized(), 0);
    // Initialization ends without this complaint; the missing configuration is reported later, by
    // the post-init phase.
    EXPECT_FALSE(sdk.log->Contains("error", "[Corvane] Remote config is not set"));
    sdk.Step(70);  // the post-init phase follows one second of game time later
    EXPECT_TRUE(sdk.log->Contains("error", "[Corvane] Remote config is not set"));
}

TEST_F(CorvaneStartup, TheStartEventsReachAnalyticsInOrder) {
    sdk.web.Respond(SdkHarness::ConfigUrl, FakeWebRequests::Ok(ConfigDocument("v1")));
    sdk.Start();
    ASSERT_GT(sdk.StepUntilInitialized(), 0);
    // Initialization does not wait for Firebase, so the test steps on until it is ready, and then
    // a few frames more for the events to go out.
    ASSERT_TRUE(sdk.StepUntil([] { return FirebaseEventBuilder::FirebaseReady(); }));
    sdk.Step(3);

    // Flushed first, so that the records read below are complete.
    sdk.vendors->recorder().Flush();
    std::vector<std::string> starts;
    for (const auto& record : sdk.vendors->recorder().Records("firebase_analytics")) {
        if (record.name == "first_game_start" || record.name == "game_start") {
            // Reduces each record to a short text that shows name and session together, such as
            // "game_start:1". Other events are left out, so they cannot shift the positions
            // checked below.
            starts.push_back(record.name + ":" + record.payload["session_id"].dump());
        } else if (record.name == "subsystem_load") {
            starts.push_back(record.payload["subsystem_name"].get<std::string>() + "/" +
                             record.payload["subsystem_version"].get<std::string>());
        }
    }
    // Asserted because the first three entries are read by index.
    ASSERT_GE(starts.size(), 4u);
    // Nothing follows the slash: the Vellora load event carries an empty version.
    EXPECT_EQ(starts[0], "Vellora/");
    // The first start precedes the game start that sets the session, so it carries session 0.
    EXPECT_EQ(starts[1], "first_game_start:0");
    EXPECT_EQ(starts[2], "game_start:1");
    // Searched for and not indexed, since the position of this event is not part of the promise.
    EXPECT_NE(std::find(starts.begin(), starts.end(), "Corvane/1.3.13"), starts.end());
}

TEST_F(CorvaneStartup, ASecondCorvaneDestroysItselfButRenewsTheAdsFacade) {
    sdk.web.Respond(SdkHarness::ConfigUrl, FakeWebRequests::Ok(ConfigDocument("v1")));
    sdk.Start();
    ASSERT_GT(sdk.StepUntilInitialized(), 0);
    // Kept for comparing addresses; it is not dereferenced after the second Corvane has run.
    AdsService* first = Corvane::Ads();

    // The copy gets a name of its own, so that Find can tell which of the two objects is gone.
    auto& copy = sdk.runtime->CreateObject("Corvane (2)");
    copy.AddComponent<Corvane>();
    sdk.Step();
    EXPECT_NE(Corvane::Ads(), first);
    EXPECT_EQ(sdk.runtime->Find("Corvane (2)"), nullptr);
    EXPECT_NE(sdk.runtime->Find("Corvane"), nullptr);
}

class RewardCallbackSwitchingAds : public CorvaneStartup,
                                   public ::testing::WithParamInterface<bool> {};

// The game's reward callback switches ads off and on: the stack that calls it goes under it.
TEST_P(RewardCallbackSwitchingAds, LeavesTheNextStackAnswering) {
    // Written before Start, so the file is there when the ads stack first starts. The short times
    // keep the number of frames small.
    testing::WriteText(sdk.vendorSettings.configFolder / "mediation.json",
                       R"({"initializeSeconds": 0.05, "loadSeconds": 0.1, "fillRate": 1,
                           "closableSeconds": 0.5, "rewardSeconds": 1})");
    const std::string watchdog = GetParam() ? "true" : "false";
    // The flag is put in as a bare true or false, since a quoted text for a flag would make the
    // whole document malformed. The watchdog is tried both ways because it acts on the same ads
    // stack that the callback replaces.
    sdk.web.Respond(SdkHarness::ConfigUrl,
                    FakeWebRequests::Ok(R"({"version": "v1", "debug": false, "game_config": {
                        "adConfig": {"adLoadWatchdog": {"enabled": )" +
                                        watchdog + R"(, "cooldown": 1}},
                        "anrWatchdog": {"enabled": false}}, "localization": []})"));
    sdk.Start();
    ASSERT_GT(sdk.StepUntilInitialized(), 0);
    ASSERT_TRUE(sdk.StepUntil([] { return Corvane::Ads()->IsRewardedAdReady(); }));

    std::optional<bool> result;
    Corvane::Ads()->ShowRewardedAd("rewarded-id", [&](bool earned) {
        // Stored before the switch, so the outcome is kept whatever happens to the stack. Both
        // calls run while the old stack is still inside its own callback and has to return through
        // it.
        result = earned;
        Corvane::DisableAds();
        Corvane::EnableAds();
    });
    ASSERT_TRUE(sdk.StepUntil([&] { return result.has_value(); }));
    EXPECT_TRUE(*result);

    // This readiness has to come from the stack that EnableAds brought in.
    ASSERT_TRUE(sdk.StepUntil([] { return Corvane::Ads()->IsRewardedAdReady(); }));
    // Without the reset, the wait below would end at once on the first ad's result.
    result.reset();
    Corvane::Ads()->ShowRewardedAd("rewarded-id", [&](bool earned) { result = earned; });
    ASSERT_TRUE(sdk.StepUntil([&] { return result.has_value(); }));
    EXPECT_TRUE(*result);
    EXPECT_FALSE(Corvane::IsAdsDisabled());
}

INSTANTIATE_TEST_SUITE_P(Watchdog, RewardCallbackSwitchingAds, ::testing::Bool(),
                         [](const auto& info) { return info.param ? "On" : "Off"; });

// An ads stack that needs a few frames to start, then installs itself in the facade.
class SlowAdsInitializer final : public IServiceInitializer<IAdsService> {
  public:
    explicit SlowAdsInitializer(AdsService* facade) : _facade(facade) {}
    // The routine writes to service ten frames after it was called, so the caller has to keep that
    // pointer alive until the routine ends.
    engine::Routine Initialize(std::shared_ptr<IAdsService>& service) override {
        for (int frame = 0; frame < 10; ++frame) {
            co_await engine::NextFrame{};
        }
        service = std::make_shared<DisabledAdsService>();
        // Replacing the service is what makes the facade count as initialized; filling in the
        // reference alone does not reach it.
        _facade->ReplaceService(service);
    }

  private:
    AdsService* _facade;
};

TEST_F(CorvaneStartup, StartUpWaitsForTheAdsStack) {
    // The factory setting is static and outlives the harness, so it is made before Start and taken
    // back below.
    AdsServiceInitializerFactory::Register([](const AdsServiceInitializerContext& context) {
        return std::make_unique<SlowAdsInitializer>(context.Ads);
    });
    sdk.web.Respond(SdkHarness::ConfigUrl, FakeWebRequests::Ok(ConfigDocument("v1")));
    sdk.Start();
    // Asked for while the stack is still ten frames away: the facade has to exist right after
    // Start and take the call.
    Corvane::Ads()->ShowBanner();

    int framesAtStepSeven = 0;
    while (!Corvane::Initialized() && framesAtStepSeven < 100) {
        sdk.Step();
        // Step 7 is the one that waits for the ads stack, so its frames are counted while the
        // others pass by.
        framesAtStepSeven += Corvane::StartupStep() == 7 ? 1 : 0;
    }
    // Cleared before the checks, so that later tests in the same process do not get the slow
    // stack.
    AdsServiceInitializerFactory::Register(nullptr);
    // The initializer yields ten times, so fewer frames would mean that the start-up went on
    // without it. More are allowed, since the step may need some of its own.
    EXPECT_GE(framesAtStepSeven, 10);
    EXPECT_TRUE(Corvane::Initialized());
    EXPECT_TRUE(Corvane::Ads()->IsInitialized());
}

}  // namespace
}  // namespace shoal::sdk
