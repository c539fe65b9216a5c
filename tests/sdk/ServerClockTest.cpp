/*
 * Checks how a clock turns one whole-second timestamp from the info endpoint into a running time.
 * The fixture feeds canned answers through the harness's fake web layer and moves the steady time
 * by hand, so expected values can be exact. The tests drive the clock by calling Request and then
 * polling Now, which stays empty until a usable answer has been taken in. The last test goes
 * through the facade, whose steady time the fixture does not control, and so checks a range.
 */
#include <chrono>
#include <string>

#include <gtest/gtest.h>

#include "sdk/backend/VelloraServerClock.h"
#include "sdk/core/Corvane.h"
#include "support/SdkHarness.h"

namespace shoal::sdk {
namespace {

using namespace std::chrono_literals;
using engine::net::testing::FakeWebRequests;
using testing::ConfigDocument;
using testing::SdkHarness;

constexpr const char* InfoUrl = "http://127.0.0.1:8787/info";
constexpr std::int32_t ServerSeconds = 1798632000;  // 2026-12-30 12:00:00 UTC

class ServerClockTest : public ::testing::Test {
  protected:
    ServerClockTest() {
        sdk.web.Respond(SdkHarness::ConfigUrl, FakeWebRequests::Ok(ConfigDocument("v1")));
    }

    std::size_t InfoRequests() const {
        std::size_t count = 0;
        for (const auto& request : sdk.web.Requests()) {
            count += request.url == InfoUrl ? 1 : 0;
        }
        return count;
    }

    SdkHarness sdk;
    // Declared before the clock, whose lambda reads it afresh on each call, so adding to this
    // field is all it takes to let time pass.
    platform::SchedulerTime steady{};
    VelloraServerClock clock{[this] { return steady; }};
};

TEST_F(ServerClockTest, TheAnswerIsCarriedForwardOnTheSteadyClock) {
    // The trailing 2 delays the answer: the first two Now calls below find nothing and the third
    // has the time.
    sdk.web.Respond(InfoUrl,
                    FakeWebRequests::Ok(R"({"ts_int": )" + std::to_string(ServerSeconds) + "}"), 2);
    sdk.Start();
    ASSERT_GT(sdk.StepUntilInitialized(), 0);
    clock.Request();
    EXPECT_EQ(InfoRequests(), 1u);
    EXPECT_FALSE(clock.Now().has_value()) << "still on its way";
    // Moved while the answer is outstanding, so these 400 ms count as travel time and the expected
    // result is 1798632001.4 seconds.
    steady += 400ms;
    EXPECT_FALSE(clock.Now().has_value());
    const auto answered = clock.Now();
    ASSERT_TRUE(answered.has_value());
    // The latest the server's time can be: its whole second, one more, and the time on the way.
    EXPECT_EQ(
        *answered,
        std::chrono::system_clock::time_point(std::chrono::seconds(ServerSeconds)) + 1s + 400ms);

    steady += 90s;
    EXPECT_EQ(*clock.Now() - *answered, 90s);
    clock.Request();
    EXPECT_EQ(InfoRequests(), 1u) << "asked once";
}

TEST_F(ServerClockTest, AnAskBeforeTheBackendClientStartsWaitsForIt) {
    sdk.web.Respond(InfoUrl, FakeWebRequests::Ok(R"({"ts_int": 1000})"));
    clock.Request();
    EXPECT_FALSE(clock.Now().has_value());
    EXPECT_EQ(sdk.web.RequestCount(), 0u) << "no transport or token yet";
    sdk.Start();
    ASSERT_GT(sdk.StepUntilInitialized(), 0);
    // The result is dropped on purpose; after this call the ask made before the start must have
    // become exactly one request.
    clock.Now();
    EXPECT_EQ(InfoRequests(), 1u);
    // The steady time never moved, so the travel time is zero and 1000 becomes 1001 through the
    // added second alone.
    EXPECT_EQ(clock.Now(), std::chrono::system_clock::time_point(1001s));
}

struct FailedAnswer {
    const char* name;
    platform::WebResponse response;
};

class ServerClockFailureTest : public ServerClockTest,
                               public ::testing::WithParamInterface<FailedAnswer> {};

TEST_P(ServerClockFailureTest, NoUsableAnswerLeavesTheTimeUnknown) {
    sdk.web.Respond(InfoUrl, GetParam().response);
    sdk.Start();
    ASSERT_GT(sdk.StepUntilInitialized(), 0);
    clock.Request();
    // Polling repeatedly shows that a bad answer does not turn into a time on a later look.
    for (int i = 0; i < 3; ++i) {
        EXPECT_FALSE(clock.Now().has_value());
    }
}

INSTANTIATE_TEST_SUITE_P(
    Answers, ServerClockFailureTest,
    ::testing::Values(FailedAnswer{"unreachable", FakeWebRequests::Unreachable()},
                      FailedAnswer{"server_error", FakeWebRequests::Status(500, "{}")},
                      FailedAnswer{"not_json", FakeWebRequests::Ok("<html>")},
                      FailedAnswer{"no_time", FakeWebRequests::Ok(R"({"other": 5})")},
                      FailedAnswer{"negative_time", FakeWebRequests::Ok(R"({"ts_int": -7})")}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(ServerClockTest, TheFacadeHandsTheGameTheBackendClientsClock) {
    sdk.web.Respond(InfoUrl, FakeWebRequests::Ok(R"({"ts_int": 5000})"));
    sdk.Start();
    ASSERT_GT(sdk.StepUntilInitialized(), 0);
    platform::IServerClock& facade = Corvane::ServerClock();
    facade.Request();
    const auto now = facade.Now();
    ASSERT_TRUE(now.has_value());
    // The lower bound is the server's second itself; the minute above it leaves room for the added
    // second and real elapsed time.
    EXPECT_GE(*now, std::chrono::system_clock::time_point(5000s));
    EXPECT_LT(*now, std::chrono::system_clock::time_point(5060s));
}

}  // namespace
}  // namespace shoal::sdk
