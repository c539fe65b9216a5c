/*
 * Converts events, batches and receipts to and from JSON text. Encoding builds a JSON value and
 * passes it through Dump; decoding goes through the depth-limited parser and then checks fields
 * one by one. Event and batch decoding share Decode, which turns the JSON library's errors into
 * std::invalid_argument, so callers have one exception type to handle. Receipt decoding reports
 * bad input as an empty optional instead.
 */
#include "engine/net/BackendEvent.h"

#include "engine/net/DepthLimitedJson.h"

#include <nlohmann/json.hpp>

#include <cstdint>
#include <limits>
#include <optional>
#include <stdexcept>
#include <string>

namespace shoal::engine::net {
namespace {

using nlohmann::json;

json ToJson(const BackendEvent& e) {
    return json{{"event_id", e.eventId},
                {"game_id", e.gameId},
                {"event_name", e.eventName},
                {"level", e.level},
                {"stage", e.stage},
                {"context", e.context},
                {"app_version", e.appVersion},
                {"device", e.device},
                {"device_id", e.deviceId},
                {"device_idfa", e.deviceIdfa},
                {"device_os", e.deviceOs},
                {"fps", e.fps},
                {"source", e.source},
                {"campaign", e.campaign},
                {"client_time_ms", e.clientTimeMs}};
}

// A number that does not fit is refused rather than converted: 1e300 or 4294967301 would
// otherwise arrive as some unrelated value.
template <class Integer>
Integer WholeNumber(const json& j, const char* key) {
    // A missing key reads as 0, but a key that is present must hold a fitting integer; null, text
    // and 3.0 are refused.
    const auto found = j.find(key);
    if (found == j.end()) {
        return 0;
    }
    constexpr auto kLowest = std::numeric_limits<Integer>::min();
    constexpr auto kHighest = std::numeric_limits<Integer>::max();
    // The parser stores non-negative integers as unsigned, so this test comes first;
    // is_number_integer is true for them as well. With a 32-bit Integer, 4294967301 exceeds
    // 2147483647 and falls through to the throw, while -5 takes the signed branch and is accepted.
    if (found->is_number_unsigned()) {
        if (found->get<std::uint64_t>() <= static_cast<std::uint64_t>(kHighest)) {
            return static_cast<Integer>(found->get<std::uint64_t>());
        }
    } else if (found->is_number_integer()) {
        const auto value = found->get<std::int64_t>();
        if (value >= kLowest && value <= kHighest) {
            return static_cast<Integer>(value);
        }
    }
    throw std::invalid_argument(std::string(key) + " must be a whole number from " +
                                std::to_string(kLowest) + " to " + std::to_string(kHighest));
}

// Builds an event from one JSON object. A missing event_id or event_name makes at() throw, while
// the other texts default to empty; a value of the wrong type throws in either case. Keys not
// named here are ignored. The library's exceptions leave this function as they are, so it has to
// run inside Decode.
BackendEvent FromJson(const json& j) {
    if (!j.is_object()) {
        throw std::invalid_argument("an event must be a JSON object");
    }
    BackendEvent e;
    e.eventId = j.at("event_id").get<std::string>();
    e.eventName = j.at("event_name").get<std::string>();
    if (e.eventId.empty() || e.eventName.empty()) {
        throw std::invalid_argument("an event needs a non-empty event_id and event_name");
    }
    e.gameId = j.value("game_id", "");
    e.level = WholeNumber<std::int32_t>(j, "level");
    e.stage = WholeNumber<std::int32_t>(j, "stage");
    e.context = j.value("context", "");
    e.appVersion = j.value("app_version", "");
    e.device = j.value("device", "");
    e.deviceId = j.value("device_id", "");
    e.deviceIdfa = j.value("device_idfa", "");
    e.deviceOs = j.value("device_os", "");
    e.fps = j.value("fps", "");
    e.source = j.value("source", "");
    e.campaign = j.value("campaign", "");
    e.clientTimeMs = WholeNumber<std::int64_t>(j, "client_time_ms");
    return e;
}

// Texts from the game may hold broken UTF-8; they are sent with replacement characters rather
// than making the whole event unsendable.
std::string Dump(const json& j) {
    // An indent of -1 gives compact text on a single line. Without the replace handler, dump would
    // throw on invalid UTF-8.
    return j.dump(-1, ' ', false, json::error_handler_t::replace);
}

// An event is flat: a batch nests three levels.
constexpr int kDeepestNesting = 8;

template <class Parse>
auto Decode(std::string_view text, Parse parse) {
    // Parsing stays outside the try because ParseDepthLimited already reports its failures as
    // std::invalid_argument; the catch is for wrong types and missing keys met by parse.
    auto document = ParseDepthLimited(text, kDeepestNesting);
    try {
        return parse(std::move(document));
    } catch (const json::exception& error) {
        throw std::invalid_argument(error.what());
    }
}

// A count in a receipt: a whole number, never negative.
std::optional<std::uint64_t> Count(const json& receipt, const char* key) {
    // Parsed negative numbers are signed and 2.0 is a float, so neither passes the unsigned test.
    const auto found = receipt.find(key);
    if (found == receipt.end() || !found->is_number_unsigned()) {
        return std::nullopt;
    }
    return found->get<std::uint64_t>();
}

}  // namespace

std::string EncodeEvent(const BackendEvent& event) {
    return Dump(ToJson(event));
}

BackendEvent DecodeEvent(std::string_view text) {
    return Decode(text, FromJson);
}

std::string EncodeEventBatch(const std::vector<BackendEvent>& events) {
    json list = json::array();
    for (const auto& event : events) {
        list.push_back(ToJson(event));
    }
    return Dump(json{{"events", std::move(list)}});
}

std::vector<BackendEvent> DecodeEventBatch(std::string_view body) {
    return Decode(body, [](const json& j) {
        if (!j.is_object() || !j.contains("events") || !j.at("events").is_array()) {
            throw std::invalid_argument("a batch must be an object with an \"events\" array");
        }
        std::vector<BackendEvent> events;
        for (const auto& item : j.at("events")) {
            // One bad event throws out of the loop, so a batch is decoded whole or not at all.
            events.push_back(FromJson(item));
        }
        return events;
    });
}

std::string EncodeEventsReceipt(const EventsReceipt& receipt) {
    return Dump(json{{"received", receipt.received}, {"stored", receipt.stored}});
}

std::optional<EventsReceipt> DecodeEventsReceipt(std::string_view body) {
    json receipt;
    try {
        receipt = ParseDepthLimited(body, kDeepestNesting);
    } catch (const std::invalid_argument&) {
        return std::nullopt;
    }
    if (!receipt.is_object()) {
        return std::nullopt;
    }
    const auto received = Count(receipt, "received");
    const auto stored = Count(receipt, "stored");
    // Both counts must be there and agree: received 3 with stored 0 passes, as for a batch sent
    // twice, but received 3 with stored 4 is refused.
    if (!received || !stored || *stored > *received) {
        return std::nullopt;
    }
    return EventsReceipt{*received, *stored};
}

}  // namespace shoal::engine::net
