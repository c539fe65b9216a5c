// What the stand-ins record reaches its files and the backend whole, in order, and as JSON that
// always parses, whatever bytes the game handed over.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <cmath>
#include <fstream>
#include <limits>
#include <random>
#include <set>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/net/testing/FakeWebRequests.h"
#include "tests/support/TempFolder.h"
#include "vendors/common/JsonText.h"
#include "vendors/common/SinkRecorder.h"

namespace shoal::vendors {
namespace {

using engine::net::testing::FakeWebRequests;
using nlohmann::json;

// ---- JSON text ---------------------------------------------------------------------------------

struct StringCase {
    std::string name;
    std::string given;
    std::string readBack;
};

class JsonStringTest : public ::testing::TestWithParam<StringCase> {};

// A parser reads the output back, so the test checks the escaping by its meaning and not by its
// exact spelling. json::parse throws on malformed text, which fails the case as well.
TEST_P(JsonStringTest, ReadsBackAsTheTextWithBrokenBytesReplaced) {
    std::string out;
    AppendJsonString(out, GetParam().given);
    const json parsed = json::parse(out);
    EXPECT_EQ(parsed.get<std::string>(), GetParam().readBack) << out;
}

const std::string kReplacement = "\xEF\xBF\xBD";

// Broken bytes are replaced one by one, so the cut character \xe2\x82 gives two replacements, the
// surrogate \xed\xa0\x80 three and the value past U+10FFFF four. The text with a zero byte is
// built with an explicit length, since a plain literal would end there. Literals are split between
// a hex escape and a following b, because b is itself a hex digit and would be read into the
// escape.
INSTANTIATE_TEST_SUITE_P(
    Texts, JsonStringTest,
    ::testing::Values(StringCase{"Plain", "level_start", "level_start"},
                      StringCase{"QuoteAndBackslash", R"(say "hi" \ bye)", R"(say "hi" \ bye)"},
                      StringCase{"ControlCharacters", std::string("a\n\t\r\x01\x1f", 6) + "b",
                                 std::string("a\n\t\r\x01\x1f", 6) + "b"},
                      StringCase{"EmbeddedNul", std::string("a\0b", 3), std::string("a\0b", 3)},
                      StringCase{"TwoThreeAndFourByteCharacters", "é€🐟", "é€🐟"},
                      StringCase{"StrayByte",
                                 "a\xff"
                                 "b",
                                 "a" + kReplacement + "b"},
                      StringCase{"CutCharacter", "\xe2\x82", kReplacement + kReplacement},
                      StringCase{"OverlongSlash", "\xc0\xaf", kReplacement + kReplacement},
                      StringCase{"Surrogate", "\xed\xa0\x80",
                                 kReplacement + kReplacement + kReplacement},
                      StringCase{"BeyondTheLastCharacter", "\xf4\x90\x80\x80",
                                 kReplacement + kReplacement + kReplacement + kReplacement}),
    [](const auto& info) { return info.param.name; });

// The fixed seed gives the same bytes on each run of a build, so a failure can be repeated. Each
// text, from empty to 40 bytes, serves as both key and value, so both positions meet the same
// broken input. json::accept reports without throwing, which lets the remaining rounds run after a
// failure.
TEST(JsonText, AnyBytesMakeTextThatParses) {
    std::mt19937 random(7);
    std::uniform_int_distribution<int> byte(0, 255);
    std::uniform_int_distribution<int> length(0, 40);
    for (int round = 0; round < 2000; ++round) {
        std::string given(static_cast<std::size_t>(length(random)), '\0');
        for (char& c : given) {
            c = static_cast<char>(byte(random));
        }
        std::string out;
        JsonObjectText object(out);
        object.Add(given, given);
        object.Close();
        EXPECT_TRUE(json::accept(out)) << out;
    }
}

TEST(JsonText, NumbersKeepTheirKindAndNonNumbersBecomeNull) {
    std::string out;
    JsonObjectText object(out);
    object.Add("whole", 2.0)
        .Add("fraction", 0.1)
        .Add("tiny", 1e-300)
        .Add("nan", std::nan(""))
        .Add("infinite", std::numeric_limits<double>::infinity())
        .Add("count", std::numeric_limits<std::int64_t>::min())
        .Add("yes", true);
    object.Close();
    const json parsed = json::parse(out);
    EXPECT_TRUE(parsed["whole"].is_number_float());
    EXPECT_EQ(parsed["whole"].get<double>(), 2.0);
    EXPECT_EQ(parsed["fraction"].get<double>(), 0.1);
    EXPECT_EQ(parsed["tiny"].get<double>(), 1e-300);
    EXPECT_TRUE(parsed["nan"].is_null());
    EXPECT_TRUE(parsed["infinite"].is_null());
    EXPECT_EQ(parsed["count"].get<std::int64_t>(), std::numeric_limits<std::int64_t>::min());
    EXPECT_EQ(parsed["yes"], true);
}

// ---- the recorder ------------------------------------------------------------------------------

std::vector<json> Lines(const std::filesystem::path& file) {
    std::vector<json> lines;
    std::ifstream in(file);
    // Each line must be one whole JSON document, since json::parse throws on anything else, an
    // empty line included. A file that cannot be opened gives an empty vector and no error, so
    // callers check the size or the names.
    for (std::string line; std::getline(in, line);) {
        lines.push_back(json::parse(line));
    }
    return lines;
}

std::vector<std::string> Names(const std::vector<json>& lines) {
    std::vector<std::string> names;
    for (const auto& line : lines) {
        names.push_back(line["name"]);
    }
    return names;
}

constexpr const char* kBackend = "http://127.0.0.1:9/dev";

// The recorders are locals of the test bodies, so they are destroyed before the folder and the
// fake web that their settings refer to.
class SinkRecorderTest : public ::testing::Test {
  protected:
    SinkRecorderSettings Settings(bool posting) {
        SinkRecorderSettings settings;
        settings.folder = disk.Path();
        // The quotes in the id make each recorded line depend on escaping outside the payload too.
        settings.deviceId = "device-\"7\"";
        if (posting) {
            settings.backendUrl = kBackend;
            settings.bearerToken = "token-1";
            settings.web = &web;
        }
        return settings;
    }

    testing::TempFolder disk;
    FakeWebRequests web;
};

TEST_F(SinkRecorderTest, EachSinkGetsItsRecordsInOrderInItsOwnFile) {
    {
        // The inner block destroys the recorder before the files are read, so what was recorded
        // must be on disk by the end of its destructor; no Flush is called.
        SinkRecorder recorder(Settings(false));
        for (int i = 0; i < 1200; ++i) {
            recorder.RecordObject("firebase_analytics", "event_" + std::to_string(i),
                                  [&](JsonObjectText& object) {
                                      // The explicit std::int64_t is needed: a plain int converts
                                      // equally well to the integer, double and bool overloads of
                                      // Add, and the call would be ambiguous.
                                      object.Add("value", std::int64_t{i}).Add("text", "a\"b");
                                  });
            // True for i = 0, 100, ..., 1100, which makes twelve records. The last adjust payload
            // therefore has n = 1100, and the two sinks together hold 1200 + 12 = 1212 ids.
            if (i % 100 == 0) {
                recorder.Record("adjust", "start", json{{"token", "t"}, {"n", i}});
            }
        }
    }
    const auto firebase = Lines(disk.Path() / "firebase_analytics.jsonl");
    ASSERT_EQ(firebase.size(), 1200u);
    std::set<std::string> ids;
    for (int i = 0; i < 1200; ++i) {
        EXPECT_EQ(firebase[i]["name"], "event_" + std::to_string(i));
        EXPECT_EQ(firebase[i]["payload"], (json{{"value", i}, {"text", "a\"b"}}));
        EXPECT_EQ(firebase[i]["device_id"], "device-\"7\"");
        EXPECT_GT(firebase[i]["time_ms"].get<std::int64_t>(), 0);
        ids.insert(firebase[i]["record_id"].get<std::string>());
    }
    const auto adjust = Lines(disk.Path() / "adjust.jsonl");
    ASSERT_EQ(adjust.size(), 12u);
    EXPECT_EQ(adjust[11]["payload"], (json{{"token", "t"}, {"n", 1100}}));
    for (const auto& line : adjust) {
        ids.insert(line["record_id"].get<std::string>());
    }
    EXPECT_EQ(ids.size(), 1212u) << "every record has an id of its own";
}

TEST_F(SinkRecorderTest, APayloadThatThrowsLeavesNoTraceAndTheNextRecordIsWhole) {
    {
        SinkRecorder recorder(Settings(false));
        recorder.RecordObject("adjust", "first", [](JsonObjectText& o) { o.Add("n", 1.5); });
        // The callback fails after a field has already been written. The exception must reach the
        // caller, and the half-made object must not stay in front of the next record, whose line
        // would then no longer parse.
        EXPECT_THROW(recorder.RecordObject("adjust", "broken",
                                           [](JsonObjectText& o) {
                                               o.Add("half", "written");
                                               throw std::runtime_error("no more");
                                           }),
                     std::runtime_error);
        recorder.RecordObject("adjust", "second", [](JsonObjectText& o) { o.Add("n", 2.5); });
    }
    const auto lines = Lines(disk.Path() / "adjust.jsonl");
    EXPECT_THAT(Names(lines), ::testing::ElementsAre("first", "second"));
    EXPECT_EQ(lines[1]["payload"]["n"], 2.5);
}

TEST_F(SinkRecorderTest, RecordsThatCouldNotBePostedAreSentLaterInOrderAndWhole) {
    const std::string url = std::string(kBackend) + "/sinks/adjust";
    // With the backend out of reach the first Flush cannot deliver, so the three records have to
    // be kept for a later attempt.
    web.Respond(url, FakeWebRequests::Unreachable());
    SinkRecorder recorder(Settings(true));
    for (int i = 0; i < 3; ++i) {
        recorder.RecordObject("adjust", "early_" + std::to_string(i),
                              [&](JsonObjectText& o) { o.Add("i", std::int64_t{i}); });
    }
    recorder.Flush();
    ASSERT_GT(web.RequestCount(), 0u);
    EXPECT_THAT(web.Requests().front().headers,
                ::testing::Contains(
                    std::pair<std::string, std::string>{"Authorization", "Bearer token-1"}));

    // From here on the backend answers. One new record and a second Flush must bring the backlog
    // along in a single request, with the older records ahead of the new one.
    web.Respond(url, FakeWebRequests::Ok("{}"));
    recorder.RecordObject("adjust", "late", [](JsonObjectText& o) { o.Add("i", "x"); });
    recorder.Flush();
    const auto requests = web.Requests();
    const json lastBody = json::parse(requests.back().body);
    EXPECT_THAT(Names(lastBody["records"].get<std::vector<json>>()),
                ::testing::ElementsAre("early_0", "early_1", "early_2", "late"));
    EXPECT_EQ(lastBody["records"][3]["payload"], (json{{"i", "x"}}));
    EXPECT_THAT(Names(Lines(disk.Path() / "adjust.jsonl")),
                ::testing::ElementsAre("early_0", "early_1", "early_2", "late"))
        << "the file has each record once, however often it was posted";
}

TEST_F(SinkRecorderTest, KeptRecordsReadBackAtOnceWithTheirPayloads) {
    SinkRecorderSettings settings = Settings(false);
    // The records are read while the recorder is alive and without a Flush, so they have to be
    // visible as soon as the recording call returns.
    settings.keepInMemory = true;
    SinkRecorder recorder(settings);
    recorder.RecordObject("debug_log", "line", [](JsonObjectText& o) { o.Add("line", "hello"); });
    recorder.Record("crashlytics", "log", json{{"message", "m"}});
    const auto all = recorder.Records();
    ASSERT_EQ(all.size(), 2u);
    EXPECT_EQ(all[0].sink, "debug_log");
    EXPECT_EQ(all[0].payload, (json{{"line", "hello"}}));
    EXPECT_NE(all[0].recordId, all[1].recordId);
    const auto crashlytics = recorder.Records("crashlytics");
    ASSERT_EQ(crashlytics.size(), 1u);
    EXPECT_EQ(crashlytics[0].payload["message"], "m");
}

}  // namespace
}  // namespace shoal::vendors
