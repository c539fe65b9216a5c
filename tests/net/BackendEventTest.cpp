#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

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
    event.context = std::string("caf\xc3", 4);
    const auto text = engine::net::EncodeEvent(event);
    EXPECT_EQ(engine::net::DecodeEvent(text).context, "caf\xef\xbf\xbd");
}

TEST(BackendEventTest, EventsWithoutIdOrNameAreRejected) {
    for (const char* text : {R"({"event_name":"x"})", R"({"event_id":"a"})",
                             R"({"event_id":"","event_name":"x"})", "[]", "{"}) {
        EXPECT_THROW(engine::net::DecodeEvent(text), std::invalid_argument) << text;
    }
}

}  // namespace
}  // namespace shoal
