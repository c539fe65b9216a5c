/*
 * Drives a running backend over HTTP through the curl client and checks status codes, bodies and
 * what ends up stored. The fixture gives each test its own temporary folder and backend; tests put
 * config documents under the folder's `configs` directory, send requests through `Get`,
 * `PostEvents` or `Fetch`, and compare the answers or the store's counts. Event batches pass
 * through the engine's encoder on the way in and its decoder on the way out, so both sides must
 * agree on the format. The parameterized suite repeats one token check over many routes, and the
 * last test builds a server directly, without the fixture.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <chrono>

#include "backend/EventsPage.h"
#include "engine/net/BackendEvent.h"
#include "engine/net/CurlWebRequests.h"
#include "tests/backend/support/TestBackend.h"
#include "tests/support/CaseName.h"

namespace shoal {
namespace {

using engine::net::BackendEvent;
using nlohmann::json;
using platform::WebRequest;
using platform::WebResponse;
using platform::WebResult;
using testing::AuthorizedGet;
using ::testing::HasSubstr;
using ::testing::Not;
using testing::TestBackend;

// Sets every listed field to a non-default value, so a field lost between encoding, storing and
// listing shows up when the decoded event is compared with the sent one. Only the id and name vary
// between events.
BackendEvent SampleEvent(std::string id, std::string name) {
    BackendEvent event;
    event.eventId = std::move(id);
    event.gameId = "shoal-test";
    event.eventName = std::move(name);
    event.level = 3;
    event.stage = 1;
    // The place value holds a quote, a parenthesis and an SQL statement: text that would end a
    // string literal early if it were pasted into a query instead of bound to it.
    event.context = R"({"amount":5,"place":"it's'); DROP TABLE events; --"})";
    event.appVersion = "1.2.3";
    event.device = "desk";
    event.deviceId = "device-1";
    event.deviceIdfa = "idfa-1";
    event.deviceOs = "Linux";
    event.fps = "[60,59]";
    event.source = "Organic";
    event.campaign = "none";
    event.clientTimeMs = 1700000000123;
    return event;
}

class BackendServerTest : public ::testing::Test {
  protected:
    BackendServerTest() : backend_(folder_.Path()) {}

    // Blocks for at most five seconds. The expectation does not stop the test, so after a timeout
    // the response is still read and later checks fail too.
    WebResponse Fetch(WebRequest request) {
        auto operation = web_.Send(std::move(request));
        EXPECT_TRUE(operation->Wait(std::chrono::seconds(5)));
        return operation->Response();
    }
    WebResponse Get(const std::string& path) { return Fetch(AuthorizedGet(backend_.Url() + path)); }
    // Starts from the authorized GET to reuse its URL and token, then turns it into a POST. The
    // body goes out exactly as given, which lets tests send malformed batches.
    WebResponse PostEvents(const std::string& body) {
        WebRequest request = AuthorizedGet(backend_.Url() + "/events");
        request.method = "POST";
        request.body = body;
        return Fetch(std::move(request));
    }
    // The backend is already constructed when a test calls this, so the tests rely on documents
    // being found at request time, not loaded once at the start.
    void WriteConfig(const std::string& relative, const std::string& text) {
        TestBackend::WriteFile(folder_.Path() / "configs" / relative, text);
    }

    // Declaration order matters: the backend is constructed from this folder's path, so the folder
    // must come first. Destruction runs in reverse, so the folder outlives the backend that uses
    // it.
    testing::TempFolder folder_;
    TestBackend backend_;
    engine::net::CurlWebRequests web_;
};

struct AuthCase {
    const char* method;
    const char* path;
};

// GoogleTest prints a failing parameter through this operator; without it the message would show
// the struct's raw bytes.
std::ostream& operator<<(std::ostream& out, const AuthCase& c) {
    return out << c.method << ' ' << c.path;
}

// Adds the parameter through `WithParamInterface` because the base fixture already derives from
// `::testing::Test`; `TestWithParam` would bring in a second copy of that base.
class BackendAuthTest : public BackendServerTest, public ::testing::WithParamInterface<AuthCase> {};

TEST_P(BackendAuthTest, RefusesRequestsWithoutTheRightToken) {
    // Gives the config route a document it could serve, so a 401 there comes from the token check
    // and not from a missing file.
    WriteConfig("game/default.json", R"({"version":"v"})");
    // In order: no header, a wrong token, the right token one character short, the right token
    // without its scheme, and the right token under another scheme.
    for (const std::string header : {"", "Bearer wrong-token", "Bearer test-backend-toke",
                                     "test-backend-token", "Basic test-backend-token"}) {
        WebRequest request;
        request.method = GetParam().method;
        request.url = backend_.Url() + GetParam().path;
        // `method` is a C string, so one side must be a `std::string`; comparing two pointers
        // would compare addresses, not text.
        request.body = GetParam().method == std::string("POST") ? R"({"events":[]})" : "";
        if (!header.empty()) {
            request.headers = {{"Authorization", header}};
        }
        const auto response = Fetch(request);
        EXPECT_EQ(response.result, WebResult::ProtocolError) << header;
        EXPECT_EQ(response.responseCode, 401) << header;
        // Two of the headers carry the full token, so an error message that echoed the header
        // would fail here.
        EXPECT_THAT(response.body, Not(HasSubstr("test-backend-token")));
    }
    EXPECT_EQ(backend_.Events().Count(), 0u);
    EXPECT_EQ(backend_.Sinks().Count(), 0u);
}

// The last two entries pair a known path with another method and name an unknown path. Both must
// answer 401 like the rest, so a caller without the token cannot learn which routes exist.
INSTANTIATE_TEST_SUITE_P(
    EveryEndpoint, BackendAuthTest,
    ::testing::Values(AuthCase{"GET", "/mobile/configs/game/1.0"}, AuthCase{"GET", "/info"},
                      AuthCase{"POST", "/events"}, AuthCase{"GET", "/events"},
                      AuthCase{"GET", "/events.html"}, AuthCase{"POST", "/sinks/consent"},
                      AuthCase{"GET", "/sinks?device_id=d"}, AuthCase{"GET", "/sinks.html"},
                      AuthCase{"GET", "/firebase/remote-config"}, AuthCase{"POST", "/login"},
                      AuthCase{"PUT", "/events"}, AuthCase{"GET", "/no/such/path"}),
    [](const auto& info) {
        return shoal::testing::CaseName(std::string(info.param.method) + info.param.path);
    });

TEST_F(BackendServerTest, ServesTheVersionDocumentElseTheGamesDefault) {
    WriteConfig("game/1.0.json", R"({"version":"for-1.0"})");
    WriteConfig("game/default.json", R"({"version":"default"})");

    // The query string must not influence the choice of document: the path alone, game `game` and
    // version `1.0`, selects `game/1.0.json`.
    const auto exact =
        Get("/mobile/configs/game/1.0?request_id=123456789&device_idfa=&device_id=x");
    EXPECT_EQ(exact.result, WebResult::Success);
    EXPECT_EQ(exact.responseCode, 200);
    EXPECT_EQ(exact.body, R"({"version":"for-1.0"})");

    const auto fallback = Get("/mobile/configs/game/2.0");
    EXPECT_EQ(fallback.responseCode, 200);
    EXPECT_EQ(fallback.body, R"({"version":"default"})");

    const auto unknown = Get("/mobile/configs/other-game/1.0");
    EXPECT_EQ(unknown.result, WebResult::ProtocolError);
    EXPECT_EQ(unknown.responseCode, 404);
}

TEST_F(BackendServerTest, PathInputsNeverReachFilesOutsideTheConfigsFolder) {
    // Two baits: one beside the configs folder, and one inside it but outside any game's own
    // folder. Reaching either counts as an escape.
    TestBackend::WriteFile(folder_.Path() / "secret.json", "top secret");
    TestBackend::WriteFile(folder_.Path() / "configs" / "secret.json", "top secret");
    WriteConfig(".hidden/default.json", "top secret");
    std::filesystem::create_directories(folder_.Path() / "configs" / "linked");
    // The link sits where the default of a game named `linked` would be, so asking for version 1.0
    // falls back to a name inside configs whose target lies outside.
    std::filesystem::create_symlink(folder_.Path() / "secret.json",
                                    folder_.Path() / "configs" / "linked" / "default.json");
    // `%2e` decodes to a dot and `%2F` to a slash. With game `../configs` and version `secret`, a
    // plain join gives `configs/../configs/secret.json`, which is the second bait.
    for (const std::string path :
         {"/mobile/configs/%2e%2e/secret", "/mobile/configs/..%2Fconfigs/secret",
          "/mobile/configs/%2E%2E%2F%2E%2E/secret", "/mobile/configs/.hidden/1.0",
          "/mobile/configs/linked/1.0", "/mobile/configs/game/..%2F..%2Fsecret",
          "/mobile/configs/../secret"}) {
        const auto response = Get(path);
        EXPECT_EQ(response.result, WebResult::ProtocolError) << path;
        // Either refusal is accepted: the input may be rejected as invalid or simply match no
        // document.
        EXPECT_THAT(response.responseCode, ::testing::AnyOf(400, 404)) << path;
        EXPECT_THAT(response.body, Not(HasSubstr("top secret"))) << path;
    }
}

TEST_F(BackendServerTest, InfoGivesTheServerTimeInWholeSeconds) {
    // Cutting to whole seconds keeps the lower bound valid within one second: a start at 100.9
    // becomes 100, and a server answering 100 still passes.
    const auto before = std::chrono::duration_cast<std::chrono::seconds>(
                            std::chrono::system_clock::now().time_since_epoch())
                            .count();
    const auto response = Get("/info");
    ASSERT_EQ(response.responseCode, 200);
    const auto body = json::parse(response.body);
    ASSERT_TRUE(body.at("ts_int").is_number_integer());
    EXPECT_GE(body.at("ts_int").get<std::int64_t>(), before);
    EXPECT_LE(body.at("ts_int").get<std::int64_t>(), before + 5);
}

TEST_F(BackendServerTest, StoresEachEventOnceEvenWhenABatchComesAgain) {
    const std::string batch = engine::net::EncodeEventBatch(
        {SampleEvent("id-1", "app_start"), SampleEvent("id-2", "level_start")});

    const auto first = PostEvents(batch);
    ASSERT_EQ(first.responseCode, 200) << first.body;
    // The extra parentheses keep the preprocessor from splitting the braced list at its commas
    // into several macro arguments.
    EXPECT_EQ(json::parse(first.body), (json{{"received", 2}, {"stored", 2}}));

    const auto again = PostEvents(batch);
    ASSERT_EQ(again.responseCode, 200);
    EXPECT_EQ(json::parse(again.body), (json{{"received", 2}, {"stored", 0}}));

    // `id-2` is already stored and `id-3` is new, so one of the two is stored and the total
    // becomes three. Duplicates are judged per event, not per batch.
    const auto overlapping = PostEvents(engine::net::EncodeEventBatch(
        {SampleEvent("id-2", "level_start"), SampleEvent("id-3", "ping")}));
    EXPECT_EQ(json::parse(overlapping.body).at("stored"), 1);
    EXPECT_EQ(backend_.Events().Count(), 3u);
}

TEST_F(BackendServerTest, ListsStoredEventsOldestFirstWithEveryField) {
    const auto sent = SampleEvent("id-1", "app_start");
    PostEvents(engine::net::EncodeEventBatch({sent, SampleEvent("id-2", "level_start")}));
    PostEvents(engine::net::EncodeEventBatch({SampleEvent("id-3", "ping")}));

    const auto all = json::parse(Get("/events").body).at("events");
    ASSERT_EQ(all.size(), 3u);
    EXPECT_EQ(all[0].at("event_name"), "app_start");
    EXPECT_EQ(all[2].at("event_name"), "ping");
    // Works on a copy and removes the receipt time, which the backend adds and the sent event
    // never had, before comparing the remaining fields.
    auto first = all[0];
    EXPECT_TRUE(first.at("received_at_ms").is_number_integer());
    first.erase("received_at_ms");
    EXPECT_EQ(engine::net::DecodeEvent(first.dump()), sent);

    // The limit keeps the newest events but leaves them oldest first: of ids 1, 2 and 3, a limit
    // of 2 gives 2 and then 3.
    const auto latest = json::parse(Get("/events?limit=2").body).at("events");
    ASSERT_EQ(latest.size(), 2u);
    EXPECT_EQ(latest[0].at("event_id"), "id-2");
    EXPECT_EQ(latest[1].at("event_id"), "id-3");

    // Covers zero, a negative, no number, a number with trailing text and a value above the
    // accepted range. Each is refused instead of being clamped or partly parsed.
    for (const std::string limit : {"0", "-1", "abc", "2x", "100001"}) {
        EXPECT_EQ(Get("/events?limit=" + limit).responseCode, 400) << limit;
    }
}

TEST_F(BackendServerTest, RejectsMalformedBatchesAndStoresNothingOfThem) {
    // The cases go from no JSON at all to one wrong field type. In the seventh, event `a` is valid
    // and `b` has a numeric name; `a` must not be stored either, so a batch is taken whole or not
    // at all.
    for (const std::string body :
         {"", "not json", "[]", R"({"events":{}})", R"({"events":[{"event_name":"x"}]})",
          R"({"events":[{"event_id":"","event_name":"x"}]})",
          R"({"events":[{"event_id":"a","event_name":"x"},{"event_id":"b","event_name":5}]})",
          R"({"events":[{"event_id":"a","event_name":"x","level":"high"}]})"}) {
        const auto response = PostEvents(body);
        EXPECT_EQ(response.responseCode, 400) << body;
        EXPECT_THAT(response.body, HasSubstr("malformed batch")) << body;
    }
    EXPECT_EQ(backend_.Events().Count(), 0u);
}

TEST_F(BackendServerTest, EventsPageShowsEventsWithTheirTextEscaped) {
    auto event = SampleEvent("id-1", "level_start");
    event.context = "<script>alert('x')</script>";
    PostEvents(engine::net::EncodeEventBatch({event}));

    const auto page = Get("/events.html");
    ASSERT_EQ(page.responseCode, 200);
    EXPECT_THAT(page.body, HasSubstr("level_start"));
    EXPECT_THAT(page.body, HasSubstr("&lt;script&gt;alert(&#39;x&#39;)&lt;/script&gt;"));
    // This covers the whole page, so adding a plain script tag to the page's own markup would fail
    // the test as well.
    EXPECT_THAT(page.body, Not(HasSubstr("<script>")));
}

TEST(BackendServerSettingsTest, RefusesToRunWithoutAToken) {
    testing::TempFolder folder;
    backend::BackendServerSettings settings;
    settings.configsFolder = folder.Path();
    settings.dataFolder = folder.Path();
    // Braces are needed: with parentheses the statement would declare a new variable called
    // `settings` instead of constructing a server from the existing one.
    EXPECT_THROW(backend::BackendServer{settings}, std::invalid_argument);
}

}  // namespace
}  // namespace shoal
