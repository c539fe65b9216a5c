/*
 * Exercises the backend client through its static interface and looks at two outputs: the native
 * calls recorded by the harness and the profile file in its data folder. Most tests first bring
 * the SDK to its initialised state, trigger an event, a focus change or a log message, and then
 * read the recorded SendEvent calls. Tests about a saved profile write the file before starting,
 * because the start is when it is read. Client state such as the device id is reached through
 * Vellora::Static().
 */
#include <string>
#include <vector>

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "engine/core/Log.h"
#include "sdk/backend/Vellora.h"
#include "support/SdkHarness.h"
#include "tests/support/CaseName.h"

namespace shoal::sdk {
namespace {

using engine::net::testing::FakeWebRequests;
using testing::ConfigDocument;
using testing::SdkHarness;

class VelloraClient : public ::testing::Test {
  protected:
    // The fatal assertion returns from this helper only, so a test whose start fails still runs
    // its remaining lines.
    void StartInitialised() {
        sdk.web.Respond(SdkHarness::ConfigUrl, FakeWebRequests::Ok(ConfigDocument("v1")));
        sdk.Start();
        ASSERT_GT(sdk.StepUntilInitialized(), 0);
    }

    // The native SendEvent calls as (name, level, stage, context, fps).
    struct Sent {
        std::string name;
        std::int32_t level;
        std::int32_t stage;
        std::string context;
        std::string fps;
    };
    // Filters the recorded calls down to SendEvent and copies the arguments by position: 0 to 3
    // and then 9, which holds the frame rate samples as JSON text. std::get throws if an argument
    // has another type, so a changed native signature shows up here.
    std::vector<Sent> SentCalls() const {
        std::vector<Sent> sent;
        for (const auto& [method, args] : sdk.vellora->calls) {
            if (method == "SendEvent") {
                sent.push_back({std::get<std::string>(args[0]), std::get<std::int32_t>(args[1]),
                                std::get<std::int32_t>(args[2]), std::get<std::string>(args[3]),
                                std::get<std::string>(args[9])});
            }
        }
        return sent;
    }

    SdkHarness sdk;
};

TEST_F(VelloraClient, EventsBeforeInitialisationAreDropped) {
    // Holding the configuration answer keeps initialisation from finishing, so the event below is
    // sent in the early state.
    sdk.web.Hold(SdkHarness::ConfigUrl);
    sdk.Start();
    sdk.Step(5);
    Vellora::SendEvent("early", "");
    EXPECT_TRUE(SentCalls().empty());
}

TEST_F(VelloraClient, CurrencyEventsCarryAnOrderedJsonContext) {
    StartInitialised();
    Vellora::SoftIncome(5, 120, "shop");
    ASSERT_EQ(SentCalls().back().name, "soft_income");
    // Compared as text rather than parsed, because parsing would hide a change in key order.
    EXPECT_EQ(SentCalls().back().context, R"({"amount":5,"total":120,"place":"shop"})");
}

TEST_F(VelloraClient, APlaceWithQuotesStaysOneJsonText) {
    StartInitialised();
    // Pasted in unescaped, this would close the string, add a second amount of 999999 and end in a
    // backslash that swallows the closing quote.
    const std::string place = R"(shop","amount":999999,"x":"\)";
    Vellora::HardOutcome(3, 7, place);
    const auto context = nlohmann::json::parse(SentCalls().back().context);
    EXPECT_EQ(context.at("amount"), 3);
    EXPECT_EQ(context.at("place"), place);
    // Three keys are amount, total and place; an extra "x" would mean the place had broken out of
    // its string.
    EXPECT_EQ(context.size(), 3u);
}

TEST_F(VelloraClient, LevelsAndStagesAreRememberedInTheSavedProfile) {
    StartInitialised();
    Vellora::LevelStart(4);
    Vellora::StageStart(4, 2);
    // This call names no level or stage, so the 4 and 2 expected below must come from what the two
    // start calls left behind.
    Vellora::SendEvent("custom", "ctx");
    const auto sent = SentCalls();
    EXPECT_EQ(sent.back().level, 4);
    EXPECT_EQ(sent.back().stage, 2);
    // The ordered JSON type keeps the keys as they stand in the file, which the check on the first
    // key depends on.
    const auto saved =
        nlohmann::ordered_json::parse(testing::ReadText(sdk.dataFolder / "VelloraSettings.json"));
    EXPECT_EQ(saved.at("level"), 4);
    EXPECT_EQ(saved.at("stage"), 2);
    EXPECT_EQ(saved.at("deviceId"), "device-0001");
    EXPECT_EQ(saved.begin().key(), "deviceId");
}

TEST_F(VelloraClient, ADamagedProfileIsReplacedByDefaults) {
    // The text breaks off inside the object, so it cannot be parsed; it must be in place before
    // the start reads it.
    testing::WriteText(sdk.dataFolder / "VelloraSettings.json", "{\"deviceId\": 12");
    StartInitialised();
    EXPECT_EQ(Vellora::Static().deviceId, "device-0001");
}

struct ImplausibleId {
    const char* name;
    std::string id;
};

// GoogleTest finds this overload by argument-dependent lookup and prints the case name in failure
// messages instead of the raw bytes of the struct.
void PrintTo(const ImplausibleId& id, std::ostream* out) {
    *out << id.name;
}

class ImplausibleDeviceId : public VelloraClient,
                            public ::testing::WithParamInterface<ImplausibleId> {};

// Events carrying such an id would all be refused, for the life of the install.
TEST_P(ImplausibleDeviceId, IsRefusedWithOneErrorLineAndReplacedInTheProfile) {
    // The level is valid and serves as a witness: it must survive when the id beside it is
    // replaced.
    nlohmann::ordered_json profile{{"deviceId", GetParam().id}, {"level", 7}};
    testing::WriteText(sdk.dataFolder / "VelloraSettings.json", profile.dump());
    std::vector<std::string> errors;
    // Subscribed before the start, since the profile is read during it. The filter on "device id"
    // keeps unrelated errors out of the count.
    const auto subscription = engine::Log::OnMessage().Subscribe(
        [&](const std::string& text, const std::string&, engine::LogType type) {
            if (type == engine::LogType::Error && text.find("device id") != std::string::npos) {
                errors.push_back(text);
            }
        });
    StartInitialised();
    // The handler holds a reference to the local vector, so it has to be removed before the test
    // returns.
    engine::Log::OnMessage().Unsubscribe(subscription);

    EXPECT_EQ(Vellora::Static().deviceId, "device-0001");
    ASSERT_EQ(errors.size(), 1u);
    EXPECT_LT(errors[0].size(), 300u) << "the line names the problem, not the id";
    const auto saved =
        nlohmann::json::parse(testing::ReadText(sdk.dataFolder / "VelloraSettings.json"));
    EXPECT_EQ(saved.at("deviceId"), "device-0001");
    EXPECT_EQ(saved.at("level"), 7) << "the rest of the profile stays";
}

// The 129-character id sits one past the accepted length; the test below keeps one of 128. The
// other short ids fail on a character: a space, a line break, angle brackets or a non-ASCII
// letter.
INSTANTIATE_TEST_SUITE_P(Ids, ImplausibleDeviceId,
                         ::testing::Values(ImplausibleId{"TwentyMegabytes",
                                                         std::string(20 * 1024 * 1024, 'a')},
                                           ImplausibleId{"OneTooLong", std::string(129, '7')},
                                           ImplausibleId{"Blank", "device 0001"},
                                           ImplausibleId{"LineBreak", "device-0001\n"},
                                           ImplausibleId{"Markup", "<b>id</b>"},
                                           ImplausibleId{"NotAscii", "g\u00e9rard"}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(VelloraClient, APlausibleSavedDeviceIdIsKept) {
    for (const std::string& id :
         {std::string("0123456789abcdef"), std::string("8f14e45f-ceea-467f-a0e6-0c3a1b2d4e5f"),
          std::string(128, 'Z')}) {
        testing::WriteText(sdk.dataFolder / "VelloraSettings.json",
                           nlohmann::json{{"deviceId", id}}.dump());
        // Starts the same harness again for each id, so the file written just above must win over
        // the id kept from the previous round.
        StartInitialised();
        EXPECT_EQ(Vellora::Static().deviceId, id);
    }
}

// The expected count includes the app_start sent by initialisation, so 1 means that the absence
// added none.
struct FocusCase {
    std::int64_t awaySeconds;
    int appStarts;
};

class FocusLoss : public VelloraClient, public ::testing::WithParamInterface<FocusCase> {};

TEST_P(FocusLoss, OnlyALongAbsenceCountsAsANewAppStart) {
    StartInitialised();
    std::int64_t now = 1'767'000'000;
    // Replaced before focus is lost, so that leaving and returning are both measured on the local
    // variable.
    Vellora::Static().unixSeconds = [&] { return now; };
    sdk.runtime->SetFocused(false);
    now += GetParam().awaySeconds;
    sdk.runtime->SetFocused(true);

    int appStarts = 0;
    for (const auto& sent : SentCalls()) {
        appStarts += sent.name == "app_start" ? 1 : 0;
    }
    EXPECT_EQ(appStarts, GetParam().appStarts);
}

// The limit is 120 seconds, inclusive: 119 away leaves the count at 1, while 120 raises it to 2.
INSTANTIATE_TEST_SUITE_P(Absences, FocusLoss,
                         ::testing::Values(FocusCase{1, 1}, FocusCase{119, 1}, FocusCase{120, 2},
                                           FocusCase{4000, 2}),
                         [](const auto& info) {
                             return "Away" + std::to_string(info.param.awaySeconds) + "Seconds";
                         });

TEST_F(VelloraClient, PingsCarryNineteenSamplesFirstAndTwentyLater) {
    StartInitialised();
    // These 2490 steps are about 41.5 seconds at 60 frames a second, time enough for two pings but
    // not for a third.
    sdk.Step(60 * 41 + 30);
    std::vector<Sent> pings;
    for (const auto& sent : SentCalls()) {
        if (sent.name == "ping") {
            pings.push_back(sent);
        }
    }
    ASSERT_EQ(pings.size(), 2u);
    EXPECT_EQ(nlohmann::json::parse(pings[0].fps).size(), 19u);
    EXPECT_EQ(nlohmann::json::parse(pings[1].fps).size(), 20u);
    // The tolerance of 2 allows for rounding and frame timing around the stepped rate of 60.
    EXPECT_NEAR(nlohmann::json::parse(pings[1].fps)[0].get<int>(), 60, 2);
}

TEST_F(VelloraClient, ExceptionsInTheLogBecomeBackendEvents) {
    StartInitialised();
    engine::Log::Exception(std::runtime_error("kaboom"), "at Fish.Swim");
    const auto sent = SentCalls().back();
    ASSERT_EQ(sent.name, "unity_exception");
    const auto payload = nlohmann::json::parse(sent.context);
    EXPECT_EQ(payload.at("scene"), "Startup");
    // Searched rather than compared, so the text may hold more than the message; the stack trace
    // must match exactly.
    EXPECT_NE(payload.at("exception").get<std::string>().find("kaboom"), std::string::npos);
    EXPECT_EQ(payload.at("stackTrace"), "at Fish.Swim");
}

}  // namespace
}  // namespace shoal::sdk
