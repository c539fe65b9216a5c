/*
 * Checks the JSON form in which events travel and are stored: encoding and decoding must give back
 * an equal event, and text that does not hold a usable event must raise std::invalid_argument. The
 * number cases run through both DecodeEvent and DecodeEventBatch, since either may meet such text
 * first.
 */
#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <stdexcept>
#include <string>

#include "engine/net/BackendEvent.h"

namespace shoal {
namespace {

using engine::net::BackendEvent;

TEST(BackendEventTest, ABatchSurvivesTheWireUnchanged) {
    BackendEvent event;
    event.eventId = "0b4c0c9e-7f39-4a57-9f55-1d0f1c7b2f10";
    event.gameId = "g";
    event.eventName = "soft_income";
    event.level = -2;
    event.stage = 7;
    // JSON carried as plain text inside JSON, so its quotes and backslashes are escaped a second
    // time on the wire and must come back as they were.
    event.context = R"({"amount":5,"total":120,"place":"shop \"north\""})";
    event.fps = "[60,58]";
    event.clientTimeMs = 1700000000123;
    BackendEvent other = event;
    other.eventId = "other";
    const auto decoded =
        engine::net::DecodeEventBatch(engine::net::EncodeEventBatch({event, other}));
    ASSERT_EQ(decoded.size(), 2u);
    EXPECT_EQ(decoded[0], event);
    EXPECT_EQ(decoded[1], other);
}

TEST(BackendEventTest, BrokenUtf8IsSentWithReplacementCharacters) {
    BackendEvent event;
    event.eventId = "id";
    event.eventName = "level_start";
    // The byte C3 opens a two-byte character whose second byte is missing.
    event.context = std::string("caf\xc3", 4);
    const auto text = engine::net::EncodeEvent(event);
    // EF BF BD is U+FFFD, the replacement character, in UTF-8.
    EXPECT_EQ(engine::net::DecodeEvent(text).context, "caf\xef\xbf\xbd");
}

TEST(BackendEventTest, EventsWithoutIdOrNameAreRejected) {
    // In turn: no name, no id, an empty id, an array instead of an object, and JSON that breaks
    // off.
    for (const char* text : {R"({"event_name":"x"})", R"({"event_id":"a"})",
                             R"({"event_id":"","event_name":"x"})", "[]", "{"}) {
        EXPECT_THROW(engine::net::DecodeEvent(text), std::invalid_argument) << text;
    }
}

// Found by fuzzing the outbox rows: an integer field holding a number beyond its type was
// converted with undefined behaviour. The event is refused like any other unreadable one, on the
// client's side (the outbox) as on the backend's (the batch).
struct OutOfRangeCase {
    const char* name;
    // Spliced in right after a comma, so it must hold at least one field.
    const char* fields;
};

class OutOfRangeNumbers : public ::testing::TestWithParam<OutOfRangeCase> {};

TEST_P(OutOfRangeNumbers, AreRefusedNotConverted) {
    const std::string text = std::string(R"({"event_id": "e-1", "event_name": "level_start", )") +
                             GetParam().fields + "}";
    EXPECT_THROW(engine::net::DecodeEvent(text), std::invalid_argument) << text;
    EXPECT_THROW(engine::net::DecodeEventBatch(R"({"events": [)" + text + "]}"), std::invalid_argument)
        << text;
}

// 4294967301 is 2^32 + 5: cut to 32 bits it would pass for an ordinary level 5, so it must be
// refused before it is narrowed.
INSTANTIATE_TEST_SUITE_P(
    Fields, OutOfRangeNumbers,
    ::testing::Values(OutOfRangeCase{"ClientTimeAsHugeInteger",
                                     R"("client_time_ms": 176707000666666666666660000)"},
                      OutOfRangeCase{"ClientTimeAsHugeReal", R"("client_time_ms": 1e30)"},
                      OutOfRangeCase{"LevelAsHugeReal", R"("level": 1e300)"},
                      OutOfRangeCase{"LevelBeyond32Bits", R"("level": 4294967301)"},
                      OutOfRangeCase{"StageBelow32Bits", R"("stage": -1e20)"}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace shoal
