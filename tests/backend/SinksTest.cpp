// What the vendor stand-ins and the debug log report: stored once, checked field by field, listed
// newest first and shown side by side with the backend events of the same installation.
#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <fstream>
#include <iterator>

#include "backend/FirebaseRemoteConfig.h"
#include "engine/net/BackendEvent.h"
#include "engine/net/CurlWebRequests.h"
#include "tests/backend/support/TestBackend.h"
#include "tests/support/TempFolder.h"
#include "vendors/common/SinkRecorder.h"

namespace shoal {
namespace {

using nlohmann::json;
using platform::WebRequest;
using platform::WebResponse;
using testing::AuthorizedGet;
using ::testing::HasSubstr;
using ::testing::Not;
using testing::TempFolder;
using testing::TestBackend;

json Record(const std::string& id, std::int64_t timeMs, const std::string& name,
            const std::string& device = "device-1", json payload = json::object()) {
    return json{{"record_id", id},
                {"device_id", device},
                {"time_ms", timeMs},
                {"name", name},
                {"payload", std::move(payload)}};
}

class SinksTest : public ::testing::Test {
  protected:
    WebResponse Fetch(WebRequest request) {
        auto operation = web_.Send(std::move(request));
        EXPECT_TRUE(operation->Wait(std::chrono::seconds(5)));
        return operation->Response();
    }
    WebResponse Get(const std::string& path) { return Fetch(AuthorizedGet(backend_.Url() + path)); }
    WebResponse PostText(const std::string& sink, const std::string& body) {
        WebRequest request = AuthorizedGet(backend_.Url() + "/sinks/" + sink);
        request.method = "POST";
        request.body = body;
        return Fetch(std::move(request));
    }
    WebResponse Post(const std::string& sink, const json& records) {
        return PostText(sink, json{{"records", records}}.dump());
    }
    json Listed(const std::string& query) {
        const auto answer = Get("/sinks?" + query);
        EXPECT_EQ(answer.responseCode, 200) << answer.body;
        return json::parse(answer.body).at("records");
    }
    void PostEvent(const std::string& id, const std::string& name, std::int64_t timeMs,
                   const std::string& device) {
        engine::net::BackendEvent event;
        event.eventId = id;
        event.eventName = name;
        event.deviceId = device;
        event.clientTimeMs = timeMs;
        backend_.Events().Store({event}, 0);
    }

    TempFolder folder_;
    TestBackend backend_{folder_.Path()};
    engine::net::CurlWebRequests web_;
};

TEST_F(SinksTest, StoresEachRecordOncePerSinkEvenWhenABatchComesAgain) {
    const json batch = json::array({Record("r-1", 1000, "game_start"), Record("r-2", 1001, "x")});
    const auto first = Post("firebase_analytics", batch);
    ASSERT_EQ(first.responseCode, 200) << first.body;
    EXPECT_EQ(json::parse(first.body), (json{{"stored", 2}, {"duplicates", 0}}));

    EXPECT_EQ(json::parse(Post("firebase_analytics", batch).body),
              (json{{"stored", 0}, {"duplicates", 2}}));
    // A record repeated inside one batch, beside one that is new.
    EXPECT_EQ(json::parse(Post("firebase_analytics",
                               json::array({Record("r-3", 1002, "y"), Record("r-3", 1002, "y"),
                                            Record("r-2", 1001, "x")}))
                              .body),
              (json{{"stored", 1}, {"duplicates", 2}}));
    // Ids are per sink: the same id from another sink is another record.
    EXPECT_EQ(json::parse(Post("adjust", json::array({Record("r-1", 1000, "start")})).body),
              (json{{"stored", 1}, {"duplicates", 0}}));
    EXPECT_EQ(backend_.Sinks().Count(), 4u);
}

TEST_F(SinksTest, EveryNamedSinkAcceptsRecordsAndNoOtherNameDoes) {
    for (const std::string sink :
         {"firebase_analytics", "crashlytics", "remote_config", "functions", "adjust", "mediation",
          "consent", "ad_quality", "prebid", "debug_log"}) {
        EXPECT_EQ(Post(sink, json::array({Record("r-" + sink, 1, "n")})).responseCode, 200) << sink;
    }
    for (const std::string sink :
         {"firebase", "FIREBASE_ANALYTICS", "debug_log2", "%2e%2e", "events", "adjust/extra"}) {
        EXPECT_EQ(Post(sink, json::array({Record("x-" + sink, 1, "n")})).responseCode, 404) << sink;
    }
    EXPECT_EQ(backend_.Sinks().Count(), 10u);
}

struct MalformedCase {
    const char* name;
    std::string body;
    const char* reason;
};

std::ostream& operator<<(std::ostream& out, const MalformedCase& c) {
    return out << c.name;
}

std::string Batch(const json& record) {
    return json{{"records", json::array({record})}}.dump();
}

json Without(json record, const char* key) {
    record.erase(key);
    return record;
}

json With(json record, const char* key, json value) {
    record[key] = std::move(value);
    return record;
}

std::string Nested(std::size_t depth) {
    return R"({"records":[{"record_id":"a","device_id":"d","time_ms":1,"name":"n","payload":)" +
           std::string(depth, '[') + std::string(depth, ']') + "}]}";
}

std::vector<MalformedCase> MalformedCases() {
    const json good = Record("r-1", 1000, "name");
    return {
        {"NotJson", "records", "parse"},
        {"NoRecordsArray", R"({"records":{}})", "a batch must be an object"},
        {"RecordNotAnObject", R"({"records":[5]})", "record 0: must be a JSON object"},
        {"EmptyRecordId", Batch(With(good, "record_id", "")), "record_id must be text of 1 to 64"},
        {"RecordIdTooLong", Batch(With(good, "record_id", std::string(65, 'a'))), "record_id"},
        {"RecordIdNotText", Batch(With(good, "record_id", 12)), "record_id"},
        {"NoDeviceId", Batch(Without(good, "device_id")), "device_id must be text of 1 to 128"},
        {"DeviceIdTooLong", Batch(With(good, "device_id", std::string(129, 'd'))), "device_id"},
        {"NameTooLong", Batch(With(good, "name", std::string(201, 'n'))),
         "name must be text of 1 to 200"},
        {"NegativeTime", Batch(With(good, "time_ms", -1)), "time_ms must be a whole number"},
        {"TimeFarTooLarge",
         R"({"records":[{"record_id":"a","device_id":"d","time_ms":1e30,)"
         R"("name":"n","payload":1}]})",
         "time_ms"},
        {"TimePastYear9999", Batch(With(good, "time_ms", 253402300800000)), "time_ms"},
        {"TimeAsText", Batch(With(good, "time_ms", "1000")), "time_ms"},
        {"NoPayload", Batch(Without(good, "payload")), "payload is missing"},
        {"PayloadNestedTooDeep", Nested(100000), "nested deeper"},
        {"SecondRecordBad", json{{"records", json::array({good, With(good, "name", 5)})}}.dump(),
         "record 1: name"},
    };
}

class SinksMalformedTest : public SinksTest, public ::testing::WithParamInterface<MalformedCase> {};

TEST_P(SinksMalformedTest, IsRefusedWithItsReasonAndNothingOfTheBatchStored) {
    const auto answer = PostText("consent", GetParam().body);
    EXPECT_EQ(answer.responseCode, 400);
    EXPECT_THAT(answer.body, HasSubstr(GetParam().reason));
    EXPECT_EQ(backend_.Sinks().Count(), 0u);
}

INSTANTIATE_TEST_SUITE_P(Records, SinksMalformedTest, ::testing::ValuesIn(MalformedCases()),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(SinksTest, TextLimitsCountCharactersNotBytes) {
    std::string sixtyFourCharacters;
    for (int i = 0; i < 64; ++i) {
        sixtyFourCharacters += "\xC3\xA9";  // é: two bytes, one character
    }
    const auto answer =
        Post("debug_log", json::array({Record(sixtyFourCharacters, 1, "n", "d", "line")}));
    EXPECT_EQ(answer.responseCode, 200) << answer.body;
    EXPECT_EQ(Listed("device_id=d").at(0).at("record_id"), sixtyFourCharacters);
}

TEST_F(SinksTest, ListsOneInstallationNewestFirstWithTheSinkAndArrivalAdded) {
    Post("firebase_analytics",
         json::array({Record("a", 1000, "game_start", "device-1", {{"level", 1}}),
                      Record("c", 3000, "level_start", "device-1", {{"level", 2}})}));
    Post("adjust", json::array({Record("b", 2000, "session")}));
    Post("adjust", json::array({Record("z", 5000, "elsewhere", "device-2")}));

    const json all = Listed("device_id=device-1");
    ASSERT_EQ(all.size(), 3u);
    EXPECT_EQ(all[0].at("record_id"), "c");
    EXPECT_EQ(all[1].at("record_id"), "b");
    EXPECT_EQ(all[2].at("record_id"), "a");
    EXPECT_EQ(all[0].at("sink"), "firebase_analytics");
    EXPECT_EQ(all[1].at("sink"), "adjust");
    EXPECT_EQ(all[0].at("payload"), (json{{"level", 2}}));
    EXPECT_EQ(all[0].at("time_ms"), 3000);
    EXPECT_TRUE(all[0].at("received_at_ms").is_number_integer());

    const json firebase = Listed("device_id=device-1&sink=firebase_analytics");
    ASSERT_EQ(firebase.size(), 2u);
    EXPECT_EQ(firebase[0].at("record_id"), "c");
    const json latest = Listed("device_id=device-1&limit=1");
    ASSERT_EQ(latest.size(), 1u);
    EXPECT_EQ(latest[0].at("record_id"), "c");

    for (const std::string query :
         {"", "sink=adjust", "device_id=device-1&sink=firebase", "device_id=device-1&limit=0",
          "device_id=device-1&limit=100001", "device_id=device-1&limit=x"}) {
        EXPECT_EQ(Get("/sinks?" + query).responseCode, 400) << query;
    }
}

TEST_F(SinksTest, WhatTheStandInsRecordArrivesWholeFromTheirRecorder) {
    {
        vendors::SinkRecorderSettings settings;
        settings.backendUrl = backend_.Url();
        settings.bearerToken = TestBackend::kToken;
        settings.deviceId = "device-9";
        settings.web = &web_;
        vendors::SinkRecorder recorder(settings);
        recorder.RecordObject("firebase_analytics", "level_start",
                              [](vendors::JsonObjectText& object) {
                                  object.Add("level_num", std::int64_t{3})
                                      .Add("unity_time", 12.0)
                                      .Add("note", "caf\xc3\xa9 \"q\" \xff");
                              });
        recorder.Record("adjust", "start", json{{"app_token", "shoaldev0001"}});
    }
    const json listed = Listed("device_id=device-9");
    ASSERT_EQ(listed.size(), 2u);
    const json& level = listed[0].at("sink") == "firebase_analytics" ? listed[0] : listed[1];
    EXPECT_EQ(level.at("name"), "level_start");
    EXPECT_EQ(
        level.at("payload"),
        (json{{"level_num", 3}, {"unity_time", 12.0}, {"note", "caf\xc3\xa9 \"q\" \xef\xbf\xbd"}}));
    const json& start = listed[0].at("sink") == "adjust" ? listed[0] : listed[1];
    EXPECT_EQ(start.at("payload"), (json{{"app_token", "shoaldev0001"}}));
}

TEST_F(SinksTest, TheExceptionReceiverCallArrivesAsAFunctionsRecord) {
    const json report = {{"message", "boom"}, {"stackTrace", "at Fish.Swim()"}};
    Post("functions", json::array({Record("f-1", 10, "exceptionReceiver", "device-1", report)}));
    const json listed = Listed("device_id=device-1&sink=functions");
    ASSERT_EQ(listed.size(), 1u);
    EXPECT_EQ(listed[0].at("name"), "exceptionReceiver");
    EXPECT_EQ(listed[0].at("payload"), report);
}

std::size_t Position(const std::string& page, const std::string& text) {
    const auto at = page.find(text);
    EXPECT_NE(at, std::string::npos) << text;
    return at;
}

TEST_F(SinksTest, ThePageShowsEverySinkAndTheEventsOfOneInstallationNewestFirstEscaped) {
    const std::string device = "dev\"<b>&";
    Post("crashlytics", json::array({Record("a", 1000, "older_line", device),
                                     Record("b", 2000, "<script>alert(1)</script>", device,
                                            {{"html", "<img src=x onerror=alert(2)>"}})}));
    Post("crashlytics", json::array({Record("c", 3000, "not_this_device", "other")}));
    PostEvent("e-1", "app_start", 500, device);
    PostEvent("e-2", "level_start", 4000, device);
    PostEvent("e-3", "other_device_event", 4500, "other");

    const auto answer = Get("/sinks.html?device_id=dev%22%3Cb%3E%26");
    ASSERT_EQ(answer.responseCode, 200);
    const std::string& page = answer.body;
    for (const char* column :
         {"firebase_analytics", "crashlytics", "remote_config", "functions", "adjust", "mediation",
          "consent", "ad_quality", "prebid", "debug_log", "backend events"}) {
        EXPECT_THAT(page, HasSubstr(std::string("<h2>") + column)) << column;
    }
    EXPECT_THAT(page, HasSubstr("dev&quot;&lt;b&gt;&amp;"));
    EXPECT_THAT(page, HasSubstr("&lt;script&gt;alert(1)&lt;/script&gt;"));
    EXPECT_THAT(page, HasSubstr("&lt;img src=x onerror=alert(2)&gt;"));
    EXPECT_THAT(page, Not(HasSubstr("<script>")));
    EXPECT_THAT(page, Not(HasSubstr("<img")));
    EXPECT_THAT(page, Not(HasSubstr("dev\"<b>")));
    EXPECT_LT(Position(page, "&lt;script&gt;"), Position(page, "older_line"));
    EXPECT_LT(Position(page, "level_start"), Position(page, "app_start"));
    EXPECT_THAT(page, Not(HasSubstr("not_this_device")));
    EXPECT_THAT(page, Not(HasSubstr("other_device_event")));
}

TEST_F(SinksTest, WithoutADeviceThePageOffersEveryKnownInstallation) {
    Post("adjust", json::array({Record("a", 1, "n", "from sinks & <more>")}));
    PostEvent("e-1", "app_start", 1, "from-events");

    const auto answer = Get("/sinks.html");
    ASSERT_EQ(answer.responseCode, 200);
    EXPECT_THAT(answer.body,
                HasSubstr("href=\"/sinks.html?device_id=from%20sinks%20%26%20%3Cmore%3E\""));
    EXPECT_THAT(answer.body, HasSubstr(">from sinks &amp; &lt;more&gt;</a>"));
    EXPECT_THAT(answer.body, HasSubstr("href=\"/sinks.html?device_id=from-events\""));
}

class FirebaseRemoteConfigTest : public SinksTest {
  protected:
    void WriteRemoteConfig(const std::string& game, const std::string& text) {
        TestBackend::WriteFile(folder_.Path() / "configs" / game / "firebase-remote-config.json",
                               text);
    }
};

TEST_F(FirebaseRemoteConfigTest, AnswersTheGamesFileWithItsVersionAndValues) {
    WriteRemoteConfig("shoal-dev", R"({"version":"7","values":{"welcome_text":"hi"},"note":"x"})");
    WriteRemoteConfig("other", R"({"version":"2","values":{}})");

    const auto answer = Get("/firebase/remote-config");
    ASSERT_EQ(answer.responseCode, 200) << answer.body;
    EXPECT_EQ(json::parse(answer.body),
              (json{{"version", "7"}, {"values", {{"welcome_text", "hi"}}}}));
    EXPECT_EQ(json::parse(Get("/firebase/remote-config?game_id=other").body).at("version"), "2");
}

TEST_F(FirebaseRemoteConfigTest, AMissingOrUnusableFileGivesTheEmptyDocument) {
    const json empty = {{"version", "0"}, {"values", json::object()}};
    EXPECT_EQ(json::parse(Get("/firebase/remote-config").body), empty);
    for (const std::string text :
         {"", "not json", "[]", R"({"values":{}})", R"({"version":"1","values":{"speed":1.5}})"}) {
        WriteRemoteConfig("shoal-dev", text);
        const auto answer = Get("/firebase/remote-config");
        EXPECT_EQ(answer.responseCode, 200) << text;
        EXPECT_EQ(json::parse(answer.body), empty) << text;
    }
    EXPECT_EQ(Get("/firebase/remote-config?game_id=..%2Fconfigs").responseCode, 400);
}

TEST(ShippedFirebaseRemoteConfigTest, TheDevelopmentGamesFileIsUsable) {
    std::ifstream in(SHOAL_CONTENT_DIR "/backend/configs/shoal-dev/firebase-remote-config.json");
    ASSERT_TRUE(in);
    const std::string text((std::istreambuf_iterator<char>(in)), {});
    const json document = backend::ParseFirebaseRemoteConfig(text);
    EXPECT_NE(document.at("version"), "0");
    EXPECT_TRUE(document.at("values").contains("welcome_text"));
}

}  // namespace
}  // namespace shoal
