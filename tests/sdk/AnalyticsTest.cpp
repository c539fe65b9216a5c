// The analytics pipeline end to end over the stand-ins: what each sink receives, in what order.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <atomic>
#include <fstream>
#include <functional>
#include <numeric>
#include <set>
#include <thread>

#include "platform/Vendors.h"
#include "sdk/analytics/AdEvents.h"
#include "sdk/analytics/AnalyticsEventHandler.h"
#include "sdk/analytics/AnalyticsEvents.h"
#include "sdk/analytics/AnalyticsService.h"
#include "sdk/analytics/CpaEventsService.h"
#include "sdk/analytics/FirebaseEventBuilder.h"
#include "sdk/backend/Vellora.h"
#include "sdk/core/UAService.h"
#include "support/SdkHarness.h"

namespace shoal::sdk {
namespace {

using engine::net::testing::FakeWebRequests;
using nlohmann::json;
using ::testing::ElementsAre;
using ::testing::HasSubstr;
using testing::SdkHarness;

// Wraps a game configuration into the document the configuration URL answers with. The argument is
// pasted in as text, so it must be a complete JSON value. The version "v1" comes back later as the
// current_config_version parameter.
std::string Document(const std::string& gameConfig) {
    return R"({"version": "v1", "debug": false, "game_config": )" + gameConfig +
           R"(, "localization": []})";
}

// The configuration for tests that need nothing special. The other configurations in these tests
// carry the same anrWatchdog entry and add their own sections beside it.
const std::string kPlainConfig = R"({"anrWatchdog": {"enabled": false}})";

// Runs the SDK frame by frame on the test's own thread: an event is first queued by TrackEvent and
// reaches its handlers while the test steps the harness. The sinks are read back through the
// vendors' recorder, the log and the backend double. Tests that need other vendor settings,
// preferences or resources set them before one of the start helpers runs.
class Analytics : public ::testing::Test {
  protected:
    // The answer and the preference are in place before Start, so that start-up already finds
    // both.
    void StartWith(const std::string& gameConfig) {
        sdk.web.Respond(SdkHarness::ConfigUrl, FakeWebRequests::Ok(Document(gameConfig)));
        // Ads stay switched off: the live ads stack's own events would mix with those tracked here.
        sdk.prefs.SetInt(AdsService::DisabledAdsKey, 1);
        sdk.Start();
    }

    // Up and running: published, Firebase ready and the start-up events out.
    void StartAndSettle(const std::string& gameConfig = kPlainConfig) {
        StartWith(gameConfig);
        // A failed ASSERT in a helper leaves just the helper: the failure is recorded, and the
        // test that called it carries on.
        ASSERT_GT(sdk.StepUntilInitialized(), 0);
        ASSERT_TRUE(sdk.StepUntil([] { return FirebaseEventBuilder::FirebaseReady(); }));
        // Gives the events that waited for Firebase a few frames to go out, so that a test can
        // take its baseline afterwards.
        sdk.Step(3);
    }

    // Tracks `event` and runs frames until the main thread has handled it.
    void TrackAndHandle(std::shared_ptr<const IAnalyticsEvent> event) {
        // Tracking does not call the sinks directly; the two frames below do the handling.
        // Adjust's sink may need longer, since it waits for an answer from Adjust, so tests of
        // that sink use StepUntil instead.
        Corvane::Analytics().TrackEvent(std::move(event));
        sdk.Step(2);
    }

    // The parameters of the last Firebase event named `name`.
    json FirebaseEvent(const std::string& name) {
        // Flush comes first, so that what has been recorded up to now is among the records read
        // below.
        sdk.vendors->recorder().Flush();
        json found;
        for (const auto& record : sdk.vendors->recorder().Records("firebase_analytics")) {
            if (record.name == name) {
                // Later matches overwrite earlier ones. Without a match the result stays a JSON
                // null, which tests use to ask whether the event was sent at all.
                found = record.payload;
            }
        }
        return found;
    }

    // A plain json object keeps its keys sorted, so the names come back in alphabetical order and
    // not in the order they were sent. AnalyticsRecords checks the sending order through
    // ordered_json.
    std::vector<std::string> ParameterNames(const json& parameters) {
        std::vector<std::string> names;
        for (const auto& [key, value] : parameters.items()) {
            names.push_back(key);
        }
        return names;
    }

    SdkHarness sdk;
};

TEST_F(Analytics, StartUpEventsReachFirebaseAndTheBackendInStartUpOrder) {
    StartAndSettle();
    const auto names = sdk.SinkNames("firebase_analytics");
    // The index of the first event with that name, or the size of the list when there is none.
    const auto position = [&](const std::string& name) {
        return std::find(names.begin(), names.end(), name) - names.begin();
    };
    // Anchors the chain of comparisons below: with game_start inside the list, each name that must
    // come before it is proved present as well, since a missing one would have the list's size as
    // its position.
    ASSERT_LT(position("game_start"), static_cast<long>(names.size()));
    EXPECT_EQ(std::count(names.begin(), names.end(), "unity_load"), 4);
    EXPECT_LT(position("unity_load"), position("subsystem_load"));
    EXPECT_LT(position("subsystem_load"), position("first_game_start"));
    EXPECT_LT(position("first_game_start"), position("game_start"));
    EXPECT_EQ(std::count(names.begin(), names.end(), "subsystem_load"), 3);  // Vellora, Corvane,
                                                                             // Firebase
    const auto sent = sdk.SentEvents();
    EXPECT_NE(std::find(sent.begin(), sent.end(), "game_start"), sent.end());
}

TEST_F(Analytics, EventsTrackedBeforeTheServiceExistsArriveInOrderAtTheirHandlers) {
    StartWith(kPlainConfig);
    sdk.Step();  // start-up has begun; the real service does not exist yet
    // Analytics() already answers at this point with a buffer that stands in for the service; both
    // events have to survive the switch to the real one.
    Corvane::Analytics().TrackEvent(std::make_shared<LevelStartEvent>(4));
    Corvane::Analytics().TrackEvent(std::make_shared<LevelRestartEvent>(4));
    ASSERT_GT(sdk.StepUntilInitialized(), 0);
    ASSERT_TRUE(sdk.StepUntil([] { return FirebaseEventBuilder::FirebaseReady(); }));
    sdk.Step(3);

    const auto names = sdk.SinkNames("firebase_analytics");
    const auto start = std::find(names.begin(), names.end(), "level_start");
    // The two ASSERTs keep the dereference below inside the list.
    ASSERT_NE(start, names.end());
    ASSERT_NE(start + 1, names.end());
    // Looks at the very next event and not just at a later one, so nothing may slip in between the
    // two.
    EXPECT_EQ(*(start + 1), "level_restart");
    // Both events were tracked before start-up got to its own game_start, and they must keep that
    // lead.
    EXPECT_LT(start, std::find(names.begin(), names.end(), "game_start"));
    EXPECT_EQ(FirebaseEvent("level_start")["level_num"], 4);
    EXPECT_EQ(FirebaseEvent("level_start")["game_type"], "main");
}

TEST_F(Analytics, ASecondHandlerForOneEventTypeIsRefusedAndTheFirstKept) {
    StartAndSettle();
    // An empty handler is enough: the clash is about the event type it handles, not about what it
    // does with the event.
    class OtherGameStartHandler final : public AnalyticsEventHandler<GameStartEvent> {};
    try {
        Corvane::Analytics().RegisterEventHandler(std::make_shared<OtherGameStartHandler>());
        // Reached if registration does not throw; FAIL then records the failure and returns from
        // the test.
        FAIL() << "a second handler was accepted";
    } catch (const std::invalid_argument& error) {
        EXPECT_STREQ(error.what(),
                     "Event handler already registered for shoal::sdk::GameStartEvent");
    }
    // Start-up has already sent a game_start for session 1, so the 9 shows that this later event
    // was handled too. The refused handler has no Firebase sink, so the parameters can only come
    // from the first one.
    TrackAndHandle(std::make_shared<GameStartEvent>(9));
    EXPECT_EQ(FirebaseEvent("game_start")["session_id"], 9);
}

// An event of the test's own whose Firebase sink always fails.
class ProbeEvent final : public IAnalyticsEvent {
  public:
    // The value identifies the event, which lets the tests check arrival and order. The SDK has no
    // handler for this type, so each test registers the one it needs.
    explicit ProbeEvent(int value) : Value(value) {}
    const int Value;
};

// Takes part in three sinks for one event. The debug and Firebase sinks throw, while the backend
// sink records, so the contents of reached show whether handling went on past both failures.
class FailingFirebaseHandler final : public AnalyticsEventHandler<ProbeEvent>,
                                     public IDebugEventHandler<ProbeEvent>,
                                     public IFirebaseEventHandler<ProbeEvent>,
                                     public IVelloraEventHandler<ProbeEvent> {
  public:
    std::vector<int> reached;
    void TrackDebugEvent(const ProbeEvent&, const AnalyticsContext&) override {
        throw std::runtime_error("debug sink broke");
    }
    void TrackFirebaseEvent(const ProbeEvent&, const AnalyticsContext&,
                            IAnalyticsEvent::IExtender*) override {
        throw std::runtime_error("firebase sink broke");
    }
    void TrackVelloraEvent(const ProbeEvent& event, const AnalyticsContext&) override {
        reached.push_back(event.Value);
    }
};

TEST_F(Analytics, AFailingSinkNeverStopsTheSinksAfterIt) {
    StartAndSettle();
    // Set before anything is tracked, because the test expects the debug sink to be called and to
    // fail.
    Vellora::Static().debugDevice = true;
    // The test keeps its own pointer, so it can read what the handler collected after handing it
    // over.
    auto handler = std::make_shared<FailingFirebaseHandler>();
    Corvane::Analytics().RegisterEventHandler(handler);
    TrackAndHandle(std::make_shared<ProbeEvent>(1));
    // The second event shows that a failure does not put the handler out of use for later events.
    TrackAndHandle(std::make_shared<ProbeEvent>(2));

    EXPECT_THAT(handler->reached, ElementsAre(1, 2));
    EXPECT_TRUE(
        sdk.log->Contains("error", "[AnalyticsService] Failure while tracking debug event"));
    EXPECT_TRUE(
        sdk.log->Contains("error", "[AnalyticsService] Failure while tracking firebase event"));
}

// Adjust's sink of a burst: each event waits for Adjust's enabled answer.
class AdjustProbeHandler final : public AnalyticsEventHandler<ProbeEvent>,
                                 public IAdjustEventHandler<ProbeEvent> {
  public:
    std::vector<int> reached;
    // Called after Adjust has answered that it is enabled, which can be some frames after
    // tracking. Tests therefore wait for reached to fill up and do not count frames.
    void TrackAdjustEvent(const ProbeEvent& event, const AnalyticsContext&) override {
        reached.push_back(event.Value);
    }
};

TEST_F(Analytics, EveryEventOfABurstReachesAdjustInOrder) {
    StartAndSettle();
    auto handler = std::make_shared<AdjustProbeHandler>();
    Corvane::Analytics().RegisterEventHandler(handler);
    std::vector<int> tracked;
    // Spreads 100 events over four frames, so that new ones keep arriving while earlier ones may
    // still be waiting for their answer. The values run from 0 to 99: frame 2 with i at 3 gives
    // 53.
    for (int frame = 0; frame < 4; ++frame) {
        for (int i = 0; i < 25; ++i) {
            tracked.push_back(frame * 25 + i);
            Corvane::Analytics().TrackEvent(std::make_shared<ProbeEvent>(tracked.back()));
        }
        sdk.Step();
    }
    ASSERT_TRUE(sdk.StepUntil([&] { return handler->reached.size() >= tracked.size(); }));
    // Runs on after the last expected event, so that a duplicate delivery would still be caught by
    // the comparison below.
    sdk.Step(5);
    EXPECT_EQ(handler->reached, tracked);
}

TEST_F(Analytics, EveryEventOfABurstIsRefusedWhileAdjustIsDisabled) {
    // Written before the start, so that Adjust comes up disabled; the short answer time keeps the
    // wait for its refusals brief.
    testing::WriteText(sdk.vendorSettings.configFolder / "adjust.json",
                       R"({"enabled": false, "answerMilliseconds": 1})");
    StartAndSettle();
    auto handler = std::make_shared<AdjustProbeHandler>();
    Corvane::Analytics().RegisterEventHandler(handler);
    // Counts whole log lines, level and text together, so a similar message at another level is
    // not included.
    const auto refusals = [&] {
        return std::count(sdk.log->lines.begin(), sdk.log->lines.end(),
                          testing::LoggedLine{"error", "[AnalyticsService] Adjust disabled"});
    };
    // Start-up's own events may have been refused already. The checks below therefore use the
    // difference from this count.
    const auto before = refusals();
    for (int i = 0; i < 30; ++i) {
        Corvane::Analytics().TrackEvent(std::make_shared<ProbeEvent>(i));
    }
    ASSERT_TRUE(sdk.StepUntil([&] { return refusals() - before >= 30; }));
    sdk.Step(5);
    // The wait above accepts 30 or more; after five further frames the count must be exactly one
    // refusal per event.
    EXPECT_EQ(refusals() - before, 30);
    EXPECT_THAT(handler->reached, ::testing::IsEmpty());
}

TEST_F(Analytics, AnEventWithoutHandlerIsReportedAndStillCounted) {
    StartAndSettle();
    // No handler was registered in this test. The expected text holds the type's full name,
    // anonymous namespace included, so renaming or moving ProbeEvent changes the message.
    TrackAndHandle(std::make_shared<ProbeEvent>(1));
    EXPECT_TRUE(
        sdk.log->Contains("warning",
                          "[AnalyticsService] No event handler found for [shoal::sdk::(anonymous "
                          "namespace)::ProbeEvent]"));
}

TEST_F(Analytics, GameStartCarriesTheGameAndSessionGroups) {
    // Must be present before the start. It is the source of corvane_build_id: the game_start case
    // among the whole records below runs without this resource and lists no such parameter.
    sdk.app.resources["CorvaneBuildInfo"] = R"({"id": "build-42", "git_ref": "main"})";
    StartAndSettle();
    const json start = FirebaseEvent("game_start");
    EXPECT_THAT(
        ParameterNames(start),
        ::testing::UnorderedElementsAre("initial_config_version", "current_config_version",
                                        "adjust_id", "session_id", "session_event_id", "unity_time",
                                        "time_since_start", "corvane_version", "corvane_build_id"));
    // A new harness has no earlier sessions stored, so this is session 1.
    EXPECT_EQ(start["session_id"], 1);
    EXPECT_EQ(start["session_event_id"], 1);
    EXPECT_EQ(start["current_config_version"], "v1");
    EXPECT_EQ(start["corvane_version"], "1.3.13");
    EXPECT_EQ(start["corvane_build_id"], "build-42");
    // A first start also reports the first game start, once.
    EXPECT_FALSE(FirebaseEvent("first_game_start").is_null());
    // subsystem_load carries neither group.
    const json load = FirebaseEvent("subsystem_load");
    // The two names stand for their groups: session_id for the session group and
    // initial_config_version for the game group.
    EXPECT_FALSE(load.contains("session_id"));
    EXPECT_FALSE(load.contains("initial_config_version"));
}

TEST_F(Analytics, TheBackendHearsOfTheGameStartWithItsLoadTimeAndSession) {
    StartAndSettle();
    std::string context;
    // Picks the backend call by its first argument, the event name, and keeps the fourth, the
    // context. If an argument were not a string, std::get would throw and the test would fail.
    for (const auto& [method, args] : sdk.vellora->calls) {
        if (method == "SendEvent" && std::get<std::string>(args.at(0)) == "game_start") {
            context = std::get<std::string>(args.at(3));
        }
    }
    // Both values travel as strings of digits and not as numbers, and in this key order. The load
    // time varies between runs, so just its form is checked.
    EXPECT_THAT(context, ::testing::MatchesRegex(R"(\{"load_time":"[0-9]+","session_nr":"1"\})"));
}

// The text fields all differ, so a value that lands in the wrong parameter shows up at once. The
// revenue of 0.25 is exact in binary and survives the way through JSON unchanged.
platform::MaxSdkAdInfo AdInfo(std::string network = "TestNetwork") {
    platform::MaxSdkAdInfo info;
    info.AdUnitIdentifier = "unit-1";
    info.NetworkName = std::move(network);
    info.NetworkPlacement = "network-placement";
    info.Placement = "max-placement";
    info.CreativeIdentifier = "creative-7";
    info.Revenue = 0.25;
    info.WaterfallInfo = platform::MaxSdkWaterfallInfo{"waterfall", "test"};
    return info;
}

TEST_F(Analytics, RevenueSendsThreeFirebaseEventsAndAdjustOnlyWhenEnabled) {
    StartAndSettle(
        R"({"anrWatchdog": {"enabled": false}, "adConfig": {"adjustAdRevenueEnabled": true}})");
    // The request goes first so that the impression has one to refer to: it reports ad_request_id
    // 1 below.
    TrackAndHandle(std::make_shared<AdRequestEvent>(AdType::MRec));
    TrackAndHandle(std::make_shared<AdRevenuePaidEvent>(AdType::MRec, "unit-1", AdInfo()));
    // Adjust gets the revenue after its enabled answer, so the test waits for the record instead
    // of relying on the two frames of TrackAndHandle.
    ASSERT_TRUE(sdk.StepUntil([&] {
        const auto names = sdk.SinkNames("adjust");
        return std::find(names.begin(), names.end(), "ad_revenue") != names.end();
    }));

    const json impression = FirebaseEvent("ad_impression");
    EXPECT_EQ(impression["ad_format"], "banner");  // an MREC is banner-sized to the platform
    EXPECT_EQ(impression["ad_platform"], "applovinmax");
    EXPECT_EQ(impression["ad_source"], "TestNetwork");
    EXPECT_EQ(impression["ad_unit_name"], "unit-1");
    EXPECT_EQ(impression["currency"], "USD");
    EXPECT_DOUBLE_EQ(impression["value"].get<double>(), 0.25);
    const json formatImpression = FirebaseEvent("ad_mrec_impression");
    // The placement here comes from the ad info's Placement and not from its NetworkPlacement.
    EXPECT_EQ(formatImpression["placement_id"], "max-placement");
    EXPECT_EQ(formatImpression["waterfall_name"], "waterfall");
    EXPECT_EQ(formatImpression["ad_request_id"], 1);
    EXPECT_TRUE(formatImpression.contains("ad_show_time"));
    EXPECT_FALSE(FirebaseEvent("ad_revenue").is_null());

    sdk.vendors->recorder().Flush();
    const auto adjust = sdk.vendors->recorder().Records("adjust");
    const auto revenue = std::find_if(adjust.begin(), adjust.end(),
                                      [](const auto& r) { return r.name == "ad_revenue"; });
    // Stops here when there is no such record; the iterator is dereferenced next.
    ASSERT_NE(revenue, adjust.end());
    // The attribution partner credits the network and the unit: each in its own field.
    EXPECT_EQ(revenue->payload, (json{{"source", "applovin_max_sdk"},
                                      {"revenue", 0.25},
                                      {"currency", "USD"},
                                      {"network", "TestNetwork"},
                                      {"ad_unit", "unit-1"},
                                      {"placement", "max-placement"}}));
}

// One configuration and whether revenue must reach Adjust under it. The name becomes part of the
// test's name.
struct AdjustRevenueCase {
    const char* name;
    // A fragment to be pasted after the watchdog entry, so it begins with its own comma. An empty
    // one adds nothing and leaves the setting out altogether.
    const char* adConfig;
    bool reachesAdjust;
};

// Adds the parameter through WithParamInterface, since the Analytics fixture already derives from
// ::testing::Test and TestWithParam would bring in that base a second time.
class AnalyticsAdjustRevenue : public Analytics,
                               public ::testing::WithParamInterface<AdjustRevenueCase> {};

// Adjust's events are handled in the order they were tracked, so once a probe tracked after the
// revenue has reached Adjust, the revenue has had its chance too.
TEST_P(AnalyticsAdjustRevenue, RevenueReachesAdjustOnlyWhenTheConfigurationSaysSo) {
    // The raw string closes the watchdog object but not the outer one; the last brace follows the
    // case's fragment. With the empty fragment the result equals kPlainConfig.
    StartAndSettle(std::string(R"({"anrWatchdog": {"enabled": false})") + GetParam().adConfig +
                   "}");
    auto probe = std::make_shared<AdjustProbeHandler>();
    Corvane::Analytics().RegisterEventHandler(probe);
    Corvane::Analytics().TrackEvent(
        std::make_shared<AdRevenuePaidEvent>(AdType::Banner, "unit-1", AdInfo()));
    // Tracked after the revenue on purpose. In the cases that expect no Adjust revenue there is
    // nothing to wait for, so the arrival of this event marks the moment when the absence can be
    // checked.
    Corvane::Analytics().TrackEvent(std::make_shared<ProbeEvent>(1));
    ASSERT_TRUE(sdk.StepUntil([&] { return !probe->reached.empty(); }));

    // Firebase gets the impression in all three cases, which proves that the event was handled and
    // that just the Adjust part depends on the setting.
    EXPECT_FALSE(FirebaseEvent("ad_banner_impression").is_null());
    const auto names = sdk.SinkNames("adjust");
    EXPECT_EQ(std::count(names.begin(), names.end(), "ad_revenue"),
              GetParam().reachesAdjust ? 1 : 0);
}

// Covers a missing setting apart from one that is false: both must keep revenue away from Adjust.
// Case names go into test names, so they must be unique and use letters, digits and underscores.
INSTANTIATE_TEST_SUITE_P(
    Configurations, AnalyticsAdjustRevenue,
    ::testing::Values(AdjustRevenueCase{"not_configured", "", false},
                      AdjustRevenueCase{"switched_off",
                                        R"(, "adConfig": {"adjustAdRevenueEnabled": false})",
                                        false},
                      AdjustRevenueCase{"switched_on",
                                        R"(, "adConfig": {"adjustAdRevenueEnabled": true})", true}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(Analytics, TheRequestCountAndLoadTimeFollowTheRequests) {
    StartAndSettle();
    TrackAndHandle(std::make_shared<AdRequestEvent>(AdType::Interstitial));
    TrackAndHandle(std::make_shared<AdRequestEvent>(AdType::Interstitial));
    platform::MaxSdkErrorInfo error;
    // A number of the test's own, found again below as network_error_code.
    error.MediatedNetworkErrorCode = 204;
    TrackAndHandle(std::make_shared<AdLoadFailedEvent>(AdType::Interstitial, "unit-1", error));

    // FirebaseEvent gives the last request, so the count stands at 2 after two of them.
    EXPECT_EQ(FirebaseEvent("ad_inter_request")["ad_request_id"], 2);
    const json failed = FirebaseEvent("ad_inter_load_error");
    // A failed load does not raise the count; it reports that of the latest request.
    EXPECT_EQ(failed["ad_request_id"], 2);
    EXPECT_EQ(failed["network_error_code"], 204);
    // Little time passes between request and failure here, so zero is accepted and just a negative
    // time is ruled out.
    EXPECT_GE(failed["ad_load_time"].get<double>(), 0.0);
    EXPECT_TRUE(failed.contains("country_code"));
    // No mediation SDK answers for the unit here, so its network is left out.
    EXPECT_FALSE(failed.contains("network_name"));
}

TEST_F(Analytics, AContextOnlyEventReachesNoSinkButShapesTheNextOne) {
    StartAndSettle();
    // Only the ad events: Adjust's attribution may arrive at any moment in between.
    const auto adEvents = [&] {
        std::vector<std::string> names = sdk.SinkNames("firebase_analytics");
        // Leaves the names that begin with "ad_", in their order.
        std::erase_if(names, [](const std::string& name) { return !name.starts_with("ad_"); });
        return names;
    };
    const auto before = adEvents();
    // Of the three events tracked from here, the request alone is sent to Firebase. The other two
    // leave their level and review id in the context, where the reward event further down picks
    // them up.
    TrackAndHandle(std::make_shared<AdRequestEvent>(AdType::Rewarded));
    TrackAndHandle(
        std::make_shared<ShowAdsLevelContextEvent>(AdType::Rewarded, LevelContext("region", 3)));
    TrackAndHandle(
        std::make_shared<AdReviewCreativeIdGeneratedEvent>("unit-1", "review-9", AdType::Rewarded));
    // Compares the complete list with the baseline plus one name, so an unexpected event from
    // either context event would fail the check.
    auto expected = before;
    expected.push_back("ad_reward_request");  // the request only
    EXPECT_EQ(adEvents(), expected);

    TrackAndHandle(std::make_shared<AdStartEvent>(AdType::Rewarded, "free_money", "unit-1"));
    TrackAndHandle(std::make_shared<AdLoadedEvent>(AdType::Rewarded, "unit-1", AdInfo()));
    // The event itself names neither a level nor a review id. Both are expected from the context
    // stored for rewarded ads, while placement_id is the "free_money" given here and not the ad
    // info's "max-placement".
    TrackAndHandle(
        std::make_shared<AdRewardCompleteEvent>(AdType::Rewarded, "free_money", AdInfo()));
    const json reward = FirebaseEvent("ad_reward_complete");
    EXPECT_EQ(reward["level_type"], "region");
    EXPECT_EQ(reward["level_number"], 3);
    EXPECT_EQ(reward["creative_review_id"], "review-9");
    EXPECT_EQ(reward["placement_id"], "free_money");
    const json start = FirebaseEvent("ad_reward_start");
    // The start event was tracked before the ad was loaded and already carries the level, so the
    // level comes from the earlier context event.
    EXPECT_EQ(start["level_number"], 3);
}

TEST_F(Analytics, ANativeBlockIsReportedWithTheMrecRequestCount) {
    StartAndSettle();
    TrackAndHandle(std::make_shared<AdRequestEvent>(AdType::MRec));
    TrackAndHandle(std::make_shared<AdRequestEvent>(AdType::MRec));
    // A native block with no native request before it. The expected 2 can therefore only be the
    // count of the two MREC requests above.
    TrackAndHandle(std::make_shared<AdLoadBlockEvent>(platform::AppHarbrAdNetwork::AdMob,
                                                      platform::AppHarbrAdFormat::Native,
                                                      "creative-1", "unit-1", "adult content"));
    const json block = FirebaseEvent("ad_native_block");
    EXPECT_EQ(block["ad_request_id"], 2);
    EXPECT_EQ(block["block_reasons"], "adult content");
}

TEST_F(Analytics, InitStatusReportsTheFirstFourteenNetworksByUpperCaseName) {
    StartAndSettle();
    std::vector<platform::MaxSdkMediatedNetworkInfo> networks;
    // Makes 20 networks, more than the 14 that are reported, so that the cut shows: 0 to 13 stay
    // and 14 to 19 are dropped.
    for (int i = 0; i < 20; ++i) {
        networks.push_back(
            {"Network " + std::to_string(i) + " ads", "", "v" + std::to_string(i), ""});
    }
    TrackAndHandle(std::make_shared<ApplovinMaxInitStatusEvent>(networks));
    const json status = FirebaseEvent("applovin_max_init_status");
    int networkParameters = 0;
    for (const auto& [key, value] : status.items()) {
        // Comparing rfind from position 0 with 0 is a prefix test. It leaves out the parameters
        // that do not describe a network.
        networkParameters += key.rfind("NETWORK_", 0) == 0 ? 1 : 0;
    }
    EXPECT_EQ(networkParameters, 14);
    // Traces one name through: "Network 0 ads" becomes upper case, its spaces become underscores,
    // and "NETWORK_" goes in front. The word therefore appears twice in the key. The value is the
    // network's version.
    EXPECT_EQ(status["NETWORK_NETWORK_0_ADS"], "v0");
    EXPECT_EQ(status["NETWORK_NETWORK_13_ADS"], "v13");
    EXPECT_FALSE(status.contains("NETWORK_NETWORK_14_ADS"));
}

TEST_F(Analytics, ConsentStatusIsReportedAndBecomesACrashReportKey) {
    StartAndSettle();
    TrackAndHandle(std::make_shared<ConsentStatusEvent>(platform::UmpConsentStatus::Obtained));
    EXPECT_EQ(FirebaseEvent("consent_status")["status"], "Obtained");
    EXPECT_TRUE(FirebaseEvent("consent_status").contains("time_since_start"));
    sdk.vendors->recorder().Flush();
    bool keySet = false;
    for (const auto& record : sdk.vendors->recorder().Records("crashlytics")) {
        // The record's name is tested first, so the payload's members are looked up just for
        // custom_key records. The flag stays true once a match is found, whatever follows.
        keySet |= record.name == "custom_key" && record.payload["key"] == "CMP" &&
                  record.payload["value"] == "Obtained";
    }
    EXPECT_TRUE(keySet);
}

TEST_F(Analytics, AnExceptionEventCarriesTheGameGroupItsCauseAndReachesCrashlytics) {
    StartAndSettle();
    // Longer than the limit of 100, so that the cut becomes visible in cause_message.
    const std::string longMessage(150, 'x');
    // The event takes the cause as an exception_ptr, and the type and message expected below are
    // those of the exception inside it.
    TrackAndHandle(std::make_shared<CorvaneExceptionEvent>(
        std::make_exception_ptr(std::out_of_range(longMessage)), "while loading"));
    const json exception = FirebaseEvent("corvane_exception");
    EXPECT_EQ(exception["message"], "while loading");
    EXPECT_EQ(exception["cause_type"], "std::out_of_range");
    EXPECT_EQ(exception["cause_message"], std::string(100, 'x'));  // text is cut to 100
    EXPECT_TRUE(exception.contains("initial_config_version"));
    // The exception event carries the game group but not the session group, unlike the level and
    // ad events.
    EXPECT_FALSE(exception.contains("session_id"));

    sdk.vendors->recorder().Flush();
    std::vector<std::string> crashlytics;
    for (const auto& record : sdk.vendors->recorder().Records("crashlytics")) {
        // Crashlytics also receives other kinds of records, such as custom keys, which have no
        // message to collect.
        if (record.name == "log") {
            crashlytics.push_back(record.payload["message"]);
        }
    }
    EXPECT_THAT(crashlytics, ::testing::Contains("Error [while loading]"));
}

TEST_F(Analytics, AnSdkErrorBecomesAnExceptionEventOnceTheSdkIsUp) {
    StartAndSettle();
    // Nothing is tracked by hand here: logging the error is enough to produce the event. Tag and
    // text are joined, so "Probe" and "the probe failed" become "[Probe] the probe failed".
    Corvane::Logger().LogError("Probe", "the probe failed");
    sdk.Step(3);
    EXPECT_EQ(FirebaseEvent("corvane_exception")["message"], "[Probe] the probe failed");
}

TEST_F(Analytics, AnExceptionReportReachesTheCloudFunctionWithItsKeysInTheirOrder) {
    sdk.vendorSettings.dataFolder = sdk.dataFolder;  // what the function received, as a file
    StartAndSettle(
        R"({"anrWatchdog": {"enabled": false}, "exceptionTracking": {"enabled": true}})");
    sdk.Step(3);
    Corvane::Logger().LogError("Probe", "the probe failed");
    sdk.Step(3);
    // The records have to be flushed before the file is opened below, or the report might not be
    // in it yet.
    sdk.vendors->recorder().Flush();

    std::ifstream lines(sdk.dataFolder / "sinks" / "functions.jsonl");
    std::string line;
    // An ordered_json keeps the keys as they stand in the file; a plain json would sort them and
    // hide a wrong order.
    nlohmann::ordered_json report;
    while (std::getline(lines, line)) {
        // The file holds one JSON document per line.
        const auto record = nlohmann::ordered_json::parse(line);
        // Other reports may have reached the function too, so this one is chosen by its message.
        // If several match, the last is kept.
        if (record.at("name") == "exceptionReceiver" &&
            record.at("payload").at("message") == "[Probe] the probe failed") {
            report = record.at("payload");
        }
    }
    ASSERT_TRUE(report.is_object()) << "no report of the probe's error reached the function";
    std::vector<std::string> keys;
    for (const auto& [key, value] : report.items()) {
        keys.push_back(key);
    }
    // Compares vectors, so a changed order fails just as a missing or an additional key does.
    EXPECT_EQ(keys, (std::vector<std::string>{"app_id", "platform", "app_version",
                                              "corvane_version", "message", "stack_trace",
                                              "client_timestamp", "client_id"}));
}

TEST_F(Analytics, AnAlwaysFailingFirebaseDoesNotFeedOnItsOwnErrors) {
    StartAndSettle();
    class ThrowingAnalytics final : public platform::IFirebaseAnalytics {
      public:
        // Counted before the throw, so failed attempts are included.
        int calls = 0;
        void LogEvent(const std::string&,
                      const std::vector<platform::FirebaseParameter>&) override {
            ++calls;
            throw std::runtime_error("Firebase is down");
        }
        void SetConsent(const std::map<platform::FirebaseConsentType, bool>&) override {}
    } throwing;
    // Starts from an empty set, so each service has to be filled in. All come from the harness
    // except Firebase Analytics, which is the failing one.
    auto services = platform::Vendors::Services{};
    services.firebaseApp = &sdk.vendors->firebase();
    services.firebaseAnalytics = &throwing;
    services.crashlytics = &sdk.vendors->firebase();
    services.remoteConfig = &sdk.vendors->firebase();
    services.functions = &sdk.vendors->firebase();
    services.adjust = &sdk.vendors->adjust();
    // Swapped in after start-up has settled, so the start-up events went to the harness's own
    // analytics and are not part of the count.
    platform::Vendors::Install(services);

    TrackAndHandle(std::make_shared<LevelStartEvent>(2));
    // Many more frames than two events need, so that a loop of errors reporting errors would push
    // the count past 2.
    sdk.Step(30);
    // The level start fails, its error becomes one exception event, which fails in turn and stops.
    EXPECT_EQ(throwing.calls, 2);
    // Puts the harness's services back before the local object goes out of scope, as the installed
    // set still points to it.
    sdk.vendors->Install();
}

// Firebase Analytics that refuses the events named in `failing` and keeps the names of the rest.
class SelectivelyFailingAnalytics final : public platform::IFirebaseAnalytics {
  public:
    explicit SelectivelyFailingAnalytics(std::set<std::string> failing)
        : failing(std::move(failing)) {}
    std::vector<std::string> sent;
    void LogEvent(const std::string& name,
                  const std::vector<platform::FirebaseParameter>&) override {
        // A refused event throws before it is stored, so sent lists accepted events alone, in
        // order of arrival.
        if (failing.contains(name)) {
            throw std::runtime_error(name + " refused");
        }
        sent.push_back(name);
    }
    void SetConsent(const std::map<platform::FirebaseConsentType, bool>&) override {}

  private:
    std::set<std::string> failing;
};

// The event names to refuse, and the names that must have arrived once e6 has been logged.
struct QueueDrainCase {
    std::set<std::string> failing;
    std::vector<std::string> sent;
};

// Works on FirebaseEventBuilder directly, without a harness. The builder's queue and ready state
// belong to the process, so each test must both begin and end with a reset.
class QueueDrain : public ::testing::TestWithParam<QueueDrainCase> {
  protected:
    void TearDown() override {
        // The installed analytics object was a local of the test body and is gone by now, so the
        // pointer to it is removed before anything else can use it.
        platform::Vendors::Clear();
        FirebaseEventBuilder::ResetProcessState();
    }
};

// e1..e5 wait for Firebase; e6 is logged once it is ready and drains the queue.
TEST_P(QueueDrain, OnlyTheFailingEventsAreDroppedAndEveryOtherIsSentOnceInOrder) {
    // Earlier tests in the same process may have left Firebase marked as ready, in which case e1
    // to e5 would be sent at once and not wait.
    FirebaseEventBuilder::ResetProcessState();
    SelectivelyFailingAnalytics analytics(GetParam().failing);
    platform::Vendors::Services services;
    services.firebaseAnalytics = &analytics;
    platform::Vendors::Install(services);
    for (const char* name : {"e1", "e2", "e3", "e4", "e5"}) {
        FirebaseEventBuilder(name).LogEvent();
    }
    // Must come after the five events above and before e6; this is what turns the next LogEvent
    // from queueing into sending.
    FirebaseEventBuilder::SetFirebaseReady();

    // The error reaches the caller after the whole queue has been worked through. With e4 refused,
    // e1, e2, e3, e5 and e6 are sent and the call still throws, although e6 itself went well. With
    // e2 and e4 refused, one exception still comes out.
    EXPECT_THROW(FirebaseEventBuilder("e6").LogEvent(), std::runtime_error);
    EXPECT_EQ(analytics.sent, GetParam().sent);
    // Refused events leave the queue as well.
    EXPECT_EQ(FirebaseEventBuilder::QueuedEvents(), 0u);
    FirebaseEventBuilder("e7").LogEvent();
    EXPECT_EQ(analytics.sent.back(), "e7") << "a failure is not tried again before later events";
    // Exactly one more than before, so e7 brought no refused event back: with e4 refused the count
    // goes from 5 to 6.
    EXPECT_EQ(analytics.sent.size(), GetParam().sent.size() + 1);
}

// Places the failure in the middle of the queue, at its head, at two positions, and in the newly
// logged event itself.
INSTANTIATE_TEST_SUITE_P(FailingEvents, QueueDrain,
                         ::testing::Values(QueueDrainCase{{"e4"}, {"e1", "e2", "e3", "e5", "e6"}},
                                           QueueDrainCase{{"e1"}, {"e2", "e3", "e4", "e5", "e6"}},
                                           QueueDrainCase{{"e2", "e4"}, {"e1", "e3", "e5", "e6"}},
                                           QueueDrainCase{{"e6"}, {"e1", "e2", "e3", "e4", "e5"}}),
                         [](const auto& info) {
                             // Test names must differ, so the refused events are appended: e2 and
                             // e4 give "Failinge2e4". The set yields them in sorted order.
                             std::string name = "Failing";
                             for (const std::string& failing : info.param.failing) {
                                 name += failing;
                             }
                             return name;
                         });

TEST_F(Analytics, ASavedAdjustIdIsUsedWithoutAskingAdjust) {
    // Stored before the start, as if an earlier run had saved it.
    sdk.prefs.SetString(AnalyticsService::SavedAdjustIdKey, "saved-adid");
    StartAndSettle();
    EXPECT_EQ(Corvane::Analytics().AdjustAdId(), "saved-adid");
    // Start-up's first game_start already has the id, so it did not have to wait for Adjust's
    // answer.
    EXPECT_EQ(FirebaseEvent("game_start")["adjust_id"], "saved-adid");
}

TEST_F(Analytics, AdjustsIdIsStoredOnceItAnswers) {
    StartAndSettle();
    // The preferences start without an id here, so the appearance of the key shows that Adjust's
    // answer has been stored.
    ASSERT_TRUE(
        sdk.StepUntil([&] { return sdk.prefs.HasKey(AnalyticsService::SavedAdjustIdKey); }));
    // The service and the preferences must agree; otherwise the next start would report a
    // different id.
    EXPECT_EQ(Corvane::Analytics().AdjustAdId(),
              sdk.prefs.GetString(AnalyticsService::SavedAdjustIdKey));
    EXPECT_FALSE(Corvane::Analytics().AdjustAdId().empty());
}

TEST_F(Analytics, AttributionReachesTheBackendAndFirebase) {
    // Written before the start. The attribution is set to arrive a little after Adjust's first
    // answer, so the test waits for it below.
    testing::WriteText(sdk.vendorSettings.configFolder / "adjust.json",
                       R"({"answerMilliseconds": 1, "attributionMilliseconds": 5,
                           "attribution": {"network": "Unity Ads", "campaign": "spring_CPI_1",
                                           "cost": 0.4, "costCurrency": "EUR"}})");
    StartAndSettle();
    // FirebaseEvent flushes and reads the records again on each try, so the condition sees new
    // events as they arrive.
    ASSERT_TRUE(sdk.StepUntil([&] { return !FirebaseEvent("attribution_change").is_null(); }));
    const json change = FirebaseEvent("attribution_change");
    EXPECT_EQ(change["att_network"], "Unity Ads");
    EXPECT_DOUBLE_EQ(change["cost"].get<double>(), 0.4);
    EXPECT_EQ(change["currency"], "EUR");
    std::string conversion;
    // The backend gets the attribution as a JSON text in the fourth argument of SendEvent, which
    // is parsed below to look at single fields.
    for (const auto& [method, args] : sdk.vellora->calls) {
        if (method == "SendEvent" && std::get<std::string>(args.at(0)) == "conversion_data") {
            conversion = std::get<std::string>(args.at(3));
        }
    }
    const json info = json::parse(conversion);
    EXPECT_EQ(info["network"], "Unity Ads");
    EXPECT_EQ(info["campaign"], "spring_CPI_1");
    // Casts to a reference, so an object of another type throws std::bad_cast and fails the test.
    EXPECT_EQ(dynamic_cast<UAService&>(Corvane::UA()).GetCampaignType(), CampaignType::CPI_CPM);
}

// ---- CPA milestones ----------------------------------------------------------------------------

const std::string kLevelMilestone = R"({"anrWatchdog": {"enabled": false}, "cpaEvents": [
    {"type": "level_count", "value": 5, "eventKey": "lvl5"}]})";

// Three definitions that must be refused, each for its own reason: an unsupported type, a limit
// that is not positive, and a key of blanks. The valid one comes last, so it works only if the
// errors before it do not end the setup.
const std::string kMixedMilestones = R"({"anrWatchdog": {"enabled": false}, "cpaEvents": [
    {"type": "bogus", "value": 1, "eventKey": "x"},
    {"type": "ad_int_count", "value": 0, "eventKey": "int0"},
    {"type": "level_completed", "eventKey": " "},
    {"type": "ad_rwd_impression", "eventKey": "rwd"}]})";

// Returns the tokens in the order they were sent. Adjust's other records, such as ad_revenue, are
// passed over, so the tests count milestones alone.
std::vector<std::string> AdjustTokens(SdkHarness& sdk) {
    sdk.vendors->recorder().Flush();
    std::vector<std::string> tokens;
    for (const auto& record : sdk.vendors->recorder().Records("adjust")) {
        if (record.name == "event") {
            tokens.push_back(record.payload["event_token"]);
        }
    }
    return tokens;
}

TEST_F(Analytics, ALevelMilestoneFiresOncePerInstallationAcrossRestarts) {
    StartAndSettle(kLevelMilestone);
    // Levels 1 to 4 stay below the milestone's value of 5.
    for (int level = 1; level <= 4; ++level) {
        TrackAndHandle(std::make_shared<LevelCompleteEvent>(level));
    }
    // Adjust's events arrive with a delay, so an absence is checked after some further frames.
    sdk.Step(10);
    EXPECT_THAT(AdjustTokens(sdk), ::testing::IsEmpty());
    TrackAndHandle(std::make_shared<LevelCompleteEvent>(5));
    // Level 6 is past the milestone too, yet it must not send the token a second time.
    TrackAndHandle(std::make_shared<LevelCompleteEvent>(6));
    ASSERT_TRUE(sdk.StepUntil([&] { return !AdjustTokens(sdk).empty(); }));
    sdk.Step(10);
    EXPECT_THAT(AdjustTokens(sdk), ElementsAre("lvl5"));
    // The highest level is kept up to date even after the milestone has fired.
    EXPECT_EQ(CpaEventsService::MaxCompletedLevel(), 6);

    // Starts again on the same harness, so the stored preferences remain while the records begin
    // anew. That is why an empty token list below means that nothing fired after the restart.
    StartAndSettle(kLevelMilestone);
    TrackAndHandle(std::make_shared<LevelCompleteEvent>(7));
    sdk.Step(10);
    EXPECT_THAT(AdjustTokens(sdk), ::testing::IsEmpty());
}

TEST_F(Analytics, BadMilestoneDefinitionsAreReportedAndTheOthersStillWork) {
    StartAndSettle(kMixedMilestones);
    sdk.vendors->recorder().Flush();
    std::vector<std::string> failures;
    for (const auto& record : sdk.vendors->recorder().Records("firebase_analytics")) {
        if (record.name == "corvane_exception") {
            // Joins the event's message with its cause, so one string shows both which definition
            // failed and why.
            failures.push_back(record.payload["message"].get<std::string>() + " / " +
                               record.payload["cause_message"].get<std::string>());
        }
    }
    // Requires exactly these three in the order of the definitions, so the valid fourth one must
    // not have caused a failure.
    EXPECT_THAT(failures,
                ElementsAre("Failure while setup CPA event tracker @ bogus / Unsupported CPA "
                            "event type: bogus",
                            "Failure while setup CPA event tracker @ ad_int_count / targetLimit "
                            "must be a positive number for event: int0",
                            "Failure while setup CPA event tracker @ level_completed / Event key "
                            "is empty"));
    // A milestone without a limit is sent at every start, then at every impression.
    ASSERT_TRUE(sdk.StepUntil([&] { return AdjustTokens(sdk).size() == 1; }));
    TrackAndHandle(std::make_shared<AdShownEvent>(AdType::Rewarded, "p", true, std::nullopt));
    // A banner is shown as well but is no rewarded impression, so the total must stop at two
    // tokens.
    TrackAndHandle(std::make_shared<AdShownEvent>(AdType::Banner, "p", true, std::nullopt));
    ASSERT_TRUE(sdk.StepUntil([&] { return AdjustTokens(sdk).size() == 2; }));
    sdk.Step(10);
    EXPECT_THAT(AdjustTokens(sdk), ElementsAre("rwd", "rwd"));
    // The token sent at the start is not an impression: two tokens went out, but one rewarded ad
    // was counted.
    EXPECT_EQ(CpaEventsService::AdImpressionsRwd(), 1);
    EXPECT_EQ(CpaEventsService::AdImpressionsInt(), 0);
}

TEST_F(Analytics, AMilestoneAddedAfterItWasReachedFiresAtTheNextStart) {
    // Stands for a player who had completed level 7 before the milestone at 5 was configured. No
    // level event is tracked in this test, so the stored value alone must fire it.
    sdk.prefs.SetInt(CpaEventsService::MaxCompletedLevelKey, 7);
    StartAndSettle(kLevelMilestone);
    ASSERT_TRUE(sdk.StepUntil([&] { return !AdjustTokens(sdk).empty(); }));
    EXPECT_THAT(AdjustTokens(sdk), ElementsAre("lvl5"));
}

// ---- Many threads ------------------------------------------------------------------------------

class SequencedEvent final : public IAnalyticsEvent {
  public:
    // The thread number picks the list the event is stored in, and the sequence number is its
    // place within that thread.
    SequencedEvent(int thread, int sequence) : Thread(thread), Sequence(sequence) {}
    const int Thread;
    const int Sequence;
};

class SequenceRecorder final : public AnalyticsEventHandler<SequencedEvent>,
                               public IVelloraEventHandler<SequencedEvent> {
  public:
    // One list per producer. The size has to match the 16 threads of the test below, since it is
    // indexed without a check. The explicit vector with a count in parentheses makes 16 empty
    // lists.
    std::vector<std::vector<int>> seen = std::vector<std::vector<int>>(16);
    // Needs no lock: the producers just track, while the handling takes place on the main thread
    // as the test steps. The lists are read after the last step.
    void TrackVelloraEvent(const SequencedEvent& event, const AnalyticsContext&) override {
        seen[event.Thread].push_back(event.Sequence);
    }
};

TEST_F(Analytics, EventsFromSixteenThreadsArriveOnceEachInTheirThreadsOrder) {
    StartWith(kPlainConfig);
    sdk.Step();
    auto recorder = std::make_shared<SequenceRecorder>();
    // Registered on the buffer, before the real service exists: it must be handed over too.
    Corvane::Analytics().RegisterEventHandler(recorder);
    // Makes 32000 events over the 16 threads.
    constexpr int kPerThread = 2000;
    std::atomic<int> finished{0};
    std::vector<std::thread> producers;
    for (int t = 0; t < 16; ++t) {
        // The thread number is copied because the loop changes it. The counter is shared by
        // reference and outlives the threads, which are joined before the test ends.
        producers.emplace_back([t, &finished] {
            for (int i = 0; i < kPerThread; ++i) {
                Corvane::Analytics().TrackEvent(std::make_shared<SequencedEvent>(t, i));
            }
            // Raised after a thread's last event, so a count of 16 means that all events have been
            // tracked.
            ++finished;
        });
    }
    // The main loop runs on while they track: start-up, the switch and the handling all overlap.
    while (finished < 16 || !Corvane::Initialized()) {
        sdk.Step();
    }
    // A std::thread that is still joinable when destroyed ends the process, so all are joined even
    // though their work is done.
    for (auto& producer : producers) {
        producer.join();
    }
    // Handles what was tracked after the loop's last frame had passed.
    sdk.Step(3);
    for (int t = 0; t < 16; ++t) {
        // Holds 0 to 1999. Comparing whole lists finds a lost, doubled or swapped event in one
        // check. The order between different threads is left open.
        std::vector<int> expected(kPerThread);
        std::iota(expected.begin(), expected.end(), 0);
        EXPECT_EQ(recorder->seen[t], expected) << "thread " << t;
    }
}

// ---- Whole records ---------------------------------------------------------------------------

// A parameter as the sink receives it: its name and the kind of its value.
enum class Kind { Text, Integer, Double };

// Describes a parameter by name and kind alone, which leaves out values that change from run to
// run, such as times. The defaulted comparison lets whole lists be compared in one step.
struct Parameter {
    std::string name;
    Kind kind;
    bool operator==(const Parameter&) const = default;
};

// GoogleTest finds this function by its name and prints a readable list when a comparison fails.
// The texts are indexed by the enum's value, so they have to follow the order of Kind.
void PrintTo(const Parameter& parameter, std::ostream* out) {
    static const char* const kinds[] = {"text", "integer", "double"};
    *out << parameter.name << " (" << kinds[static_cast<int>(parameter.kind)] << ")";
}

// Joins the groups in the order given. That order is part of what the record tests check, so the
// groups cannot be rearranged freely.
std::vector<Parameter> Concat(std::initializer_list<std::vector<Parameter>> groups) {
    std::vector<Parameter> all;
    for (const auto& group : groups) {
        all.insert(all.end(), group.begin(), group.end());
    }
    return all;
}

// The groups the builder adds, in the order it adds their members.
const std::vector<Parameter> kGame{{"initial_config_version", Kind::Text},
                                   {"current_config_version", Kind::Text},
                                   {"adjust_id", Kind::Text}};
// In the cases below this group directly follows the game group.
const std::vector<Parameter> kSession{{"session_id", Kind::Integer},
                                      {"session_event_id", Kind::Integer},
                                      {"unity_time", Kind::Double}};
// The revenue cases expect both members although no level context was set in them, so they are
// sent even then.
const std::vector<Parameter> kLevelContext{{"level_type", Kind::Text},
                                           {"level_number", Kind::Integer}};
// Includes members that AdInfo does not fill, such as country_code and creative_review_id. The
// records must have them all the same, and as text.
const std::vector<Parameter> kAdInfo{{"country_code", Kind::Text},
                                     {"network_name", Kind::Text},
                                     {"network_placement", Kind::Text},
                                     {"creative_id", Kind::Text},
                                     {"creative_review_id", Kind::Text},
                                     {"currency", Kind::Text},
                                     {"value", Kind::Double}};
// Filled from the ad info's WaterfallInfo. The load and format impression records carry it, while
// ad_impression and ad_revenue do not.
const std::vector<Parameter> kAdExperiment{{"waterfall_name", Kind::Text},
                                           {"waterfall_test_name", Kind::Text}};

// An event together with one record it must produce. An event that produces several records
// appears in several cases.
struct RecordCase {
    const char* name;
    // A function and not a finished event, so the event is made while its test runs and not when
    // the cases are registered.
    std::function<std::shared_ptr<const IAnalyticsEvent>()> event;
    // The recorder's name for the sink, followed by the name of the record to look for there.
    const char* sink;
    const char* record;
    // The complete list in sending order; an additional parameter in the record fails the case as
    // well.
    std::vector<Parameter> parameters;
    const char* values;  // JSON of the members whose values the event decides
};

class AnalyticsRecords : public Analytics, public ::testing::WithParamInterface<RecordCase> {
  protected:
    // The last record of that name, with its members in the order they were sent.
    nlohmann::ordered_json LastRecord(const std::string& sink, const std::string& name) {
        sdk.vendors->recorder().Flush();
        nlohmann::ordered_json found;
        for (const auto& record : sdk.vendors->recorder().Records(sink)) {
            if (record.name == name) {
                // Parses the recorded text instead of taking the payload, because the payload is a
                // plain json whose keys are already sorted.
                found = nlohmann::ordered_json::parse(record.payloadText);
            }
        }
        return found;
    }
};

// Strings count as text and whole numbers as integers; whatever is left falls to Double. The check
// below reports a boolean, a null or a nested value, which would otherwise pass as a Double.
std::vector<Parameter> ParametersOf(const nlohmann::ordered_json& record) {
    std::vector<Parameter> parameters;
    for (const auto& [name, value] : record.items()) {
        parameters.push_back({name, value.is_string()           ? Kind::Text
                                    : value.is_number_integer() ? Kind::Integer
                                                                : Kind::Double});
        EXPECT_TRUE(value.is_string() || value.is_number()) << name << ": " << value.dump();
    }
    return parameters;
}

TEST_P(AnalyticsRecords, EachEventReachesItsSinkWholeWithItsParametersInOrder) {
    const RecordCase& c = GetParam();
    // Ad revenue for Adjust is switched on in all cases, because the adjust_ad_revenue case needs
    // it.
    StartAndSettle(
        R"({"anrWatchdog": {"enabled": false}, "adConfig": {"adjustAdRevenueEnabled": true}})");
    TrackAndHandle(c.event());
    // Waits, as Adjust's record can come later than the two frames of TrackAndHandle. The stream
    // below names the missing record if the wait fails.
    ASSERT_TRUE(sdk.StepUntil([&] { return !LastRecord(c.sink, c.record).is_null(); }))
        << "no " << c.record << " reached " << c.sink;
    const nlohmann::ordered_json record = LastRecord(c.sink, c.record);
    EXPECT_EQ(ParametersOf(record), c.parameters) << record.dump();
    const auto values = nlohmann::ordered_json::parse(c.values);
    // Compares the listed members alone. The remaining ones, such as times and the session's event
    // number, have been checked for name and kind above.
    for (const auto& [name, value] : values.items()) {
        EXPECT_EQ(record[name], value) << name;
    }
}

// Defined before the cases below and shared by the ad events among them, which read it when their
// test runs.
const platform::MaxSdkAdInfo kAdInfoSent = AdInfo();

// Each case runs on a new harness, so counts begin at one: the ad_request case expects
// ad_request_id 1. In the game_start case start-up has already sent a record for session 1, and
// the 9 shows that the tracked one was compared. The level_fail case gives no progress, and its
// record then has neither duration_sec nor move_count.
INSTANTIATE_TEST_SUITE_P(
    Events, AnalyticsRecords,
    ::testing::Values(
        RecordCase{"game_start", [] { return std::make_shared<GameStartEvent>(9); },
                   "firebase_analytics", "game_start",
                   Concat({kGame,
                           kSession,
                           {{"time_since_start", Kind::Double}, {"corvane_version", Kind::Text}}}),
                   R"({"session_id": 9, "corvane_version": "1.3.13"})"},
        RecordCase{
            "level_start", [] { return std::make_shared<LevelStartEvent>(7); },
            "firebase_analytics", "level_start",
            Concat({kGame, kSession, {{"game_type", Kind::Text}, {"level_num", Kind::Integer}}}),
            R"({"game_type": "main", "level_num": 7})"},
        RecordCase{"level_complete",
                   [] {
                       // The duration of 12.5 is exact as a float, so it equals the 12.5 in the
                       // expected JSON without a tolerance.
                       return std::make_shared<LevelCompleteEvent>(7, LevelProgress{12.5f, 30});
                   },
                   "firebase_analytics", "level_complete",
                   Concat({kGame,
                           kSession,
                           {{"game_type", Kind::Text},
                            {"level_num", Kind::Integer},
                            {"duration_sec", Kind::Double},
                            {"move_count", Kind::Integer}}}),
                   R"({"level_num": 7, "duration_sec": 12.5, "move_count": 30})"},
        RecordCase{
            "level_fail_without_progress", [] { return std::make_shared<LevelFailEvent>(4); },
            "firebase_analytics", "level_fail",
            Concat({kGame, kSession, {{"game_type", Kind::Text}, {"level_num", Kind::Integer}}}),
            R"({"level_num": 4})"},
        RecordCase{"ad_request", [] { return std::make_shared<AdRequestEvent>(AdType::Rewarded); },
                   "firebase_analytics", "ad_reward_request",
                   Concat({kGame, kSession, {{"ad_request_id", Kind::Integer}}}),
                   R"({"ad_request_id": 1})"},
        RecordCase{"ad_load",
                   [] {
                       // No request is tracked before this load, yet the record must still contain
                       // both ad_request_id and ad_load_time.
                       return std::make_shared<AdLoadedEvent>(AdType::Interstitial, "unit-1",
                                                              kAdInfoSent);
                   },
                   "firebase_analytics", "ad_inter_load",
                   Concat({kGame,
                           kSession,
                           kAdInfo,
                           kAdExperiment,
                           {{"ad_request_id", Kind::Integer}, {"ad_load_time", Kind::Double}}}),
                   R"({"network_name": "TestNetwork", "network_placement": "network-placement",
                       "creative_id": "creative-7", "currency": "USD", "value": 0.25,
                       "waterfall_name": "waterfall", "waterfall_test_name": "test"})"},
        RecordCase{"ad_impression",
                   [] {
                       // The same kind of event is used in this case and the two after it, each
                       // checking a different Firebase record made from it. An MREC is reported
                       // here with the format "banner".
                       return std::make_shared<AdRevenuePaidEvent>(AdType::MRec, "unit-1",
                                                                   kAdInfoSent);
                   },
                   "firebase_analytics", "ad_impression",
                   Concat({kGame,
                           kSession,
                           kLevelContext,
                           kAdInfo,
                           {{"ad_platform", Kind::Text},
                            {"ad_source", Kind::Text},
                            {"ad_unit_name", Kind::Text},
                            {"ad_format", Kind::Text}}}),
                   R"({"network_name": "TestNetwork", "value": 0.25, "ad_platform": "applovinmax",
                       "ad_source": "TestNetwork", "ad_unit_name": "unit-1",
                       "ad_format": "banner"})"},
        RecordCase{"ad_format_impression",
                   [] {
                       // The record that is named after the format: it keeps "mrec" in its name
                       // and adds the waterfall and the placement, but no ad_format.
                       return std::make_shared<AdRevenuePaidEvent>(AdType::MRec, "unit-1",
                                                                   kAdInfoSent);
                   },
                   "firebase_analytics", "ad_mrec_impression",
                   Concat({kGame,
                           kSession,
                           kLevelContext,
                           kAdInfo,
                           kAdExperiment,
                           {{"ad_request_id", Kind::Integer},
                            {"ad_show_time", Kind::Double},
                            {"placement_id", Kind::Text}}}),
                   R"({"value": 0.25, "waterfall_name": "waterfall",
                       "placement_id": "max-placement"})"},
        RecordCase{"ad_revenue",
                   [] {
                       // Carries the same four closing parameters as ad_impression but in another
                       // order, with ad_format in second place.
                       return std::make_shared<AdRevenuePaidEvent>(AdType::MRec, "unit-1",
                                                                   kAdInfoSent);
                   },
                   "firebase_analytics", "ad_revenue",
                   Concat({kGame,
                           kSession,
                           kLevelContext,
                           kAdInfo,
                           {{"ad_platform", Kind::Text},
                            {"ad_format", Kind::Text},
                            {"ad_source", Kind::Text},
                            {"ad_unit_name", Kind::Text}}}),
                   R"({"value": 0.25, "ad_format": "banner", "ad_source": "TestNetwork",
                       "ad_unit_name": "unit-1"})"},
        RecordCase{"adjust_ad_revenue",
                   [] {
                       // Adjust's record has neither the game nor the session group, just the six
                       // fields of the revenue itself.
                       return std::make_shared<AdRevenuePaidEvent>(AdType::Interstitial, "unit-1",
                                                                   kAdInfoSent);
                   },
                   "adjust",
                   "ad_revenue",
                   {{"source", Kind::Text},
                    {"revenue", Kind::Double},
                    {"currency", Kind::Text},
                    {"network", Kind::Text},
                    {"ad_unit", Kind::Text},
                    {"placement", Kind::Text}},
                   R"({"source": "applovin_max_sdk", "revenue": 0.25, "currency": "USD",
                       "network": "TestNetwork", "ad_unit": "unit-1",
                       "placement": "max-placement"})"}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace shoal::sdk

namespace shoal::sdk {
namespace {

TEST_F(Analytics, AfterStartUpRemoteConfigIsFetchedAndItsKeysReported) {
    const auto values = sdk.dataFolder / "remote-config.json";
    // One text and one number, to show below how each kind of value is reported.
    testing::WriteText(values, R"({"version": "3", "values": {"welcome_text": "Hi", "speed": 2}})");
    // The raw string is interrupted to paste the path of the values file: its first part ends
    // inside the opening quote of "file", and the second begins with the closing one. Both files
    // must exist before the start.
    testing::WriteText(sdk.vendorSettings.configFolder / "firebase.json",
                       R"({"dependencyCheckMilliseconds": 1, "remoteConfig": {"source": "file",
                           "file": ")" +
                           values.string() + R"(", "fetchMilliseconds": 1}})");
    StartAndSettle();
    ASSERT_TRUE(sdk.StepUntil([&] { return !FirebaseEvent("frbs_init").is_null(); }, 400));
    const json init = FirebaseEvent("frbs_init");
    EXPECT_EQ(init["welcome_text"], "Hi");
    // The file has the number 2, while the event carries the text "2": remote config values are
    // reported as text.
    EXPECT_EQ(init["speed"], "2");
    EXPECT_GT(init["time_since_start"].get<double>(), 0.0);
    EXPECT_TRUE(sdk.log->Contains("info", "[Corvane] Firebase remote config fetch OK [2/True]"));
}

TEST_F(Analytics, AFailedRemoteConfigFetchIsReportedAsAFirebaseException) {
    // Lets Firebase itself come up and makes just the fetch fail, so that the failure can still be
    // reported through Firebase.
    testing::WriteText(sdk.vendorSettings.configFolder / "firebase.json",
                       R"({"dependencyCheckMilliseconds": 1,
                           "remoteConfig": {"fail": true, "fetchMilliseconds": 1}})");
    StartAndSettle();
    ASSERT_TRUE(sdk.StepUntil([&] { return !FirebaseEvent("frbs_exception").is_null(); }, 400));
    // The part in brackets is the fetch's own error text.
    EXPECT_EQ(FirebaseEvent("frbs_exception")["message"],
              "Firebase remote config fetch fault [the fetch was configured to fail]");
}

TEST_F(Analytics, WithoutFirebaseItsEventsWaitAndTheErrorIsLogged) {
    testing::WriteText(sdk.vendorSettings.configFolder / "firebase.json",
                       R"({"dependencyStatus": "UnavailableMissing",
                           "dependencyCheckMilliseconds": 1})");
    // StartAndSettle cannot be used here: it insists on Firebase becoming ready, which must not
    // happen in this test.
    StartWith(kPlainConfig);
    // The SDK has to finish its start even though Firebase is unavailable.
    ASSERT_GT(sdk.StepUntilInitialized(), 0);
    ASSERT_TRUE(sdk.StepUntil([&] {
        return sdk.log->Contains(
            "error",
            "[FirebaseInit] Could not resolve all Firebase dependencies: UnavailableMissing");
    }));
    sdk.Step(5);
    EXPECT_FALSE(FirebaseEventBuilder::FirebaseReady());
    // Start-up's own events are waiting in the queue. The exact number is left open, so that a
    // further start-up event does not break the test.
    EXPECT_GT(FirebaseEventBuilder::QueuedEvents(), 5u);
    // The dependency check's own record is the one entry, so none of the waiting events got past
    // the queue.
    EXPECT_EQ(sdk.SinkNames("firebase_analytics"),
              std::vector<std::string>{"app.dependency_check"});
}

}  // namespace
}  // namespace shoal::sdk
