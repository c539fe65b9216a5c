#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace shoal::engine::net {

// One event on its way to the publisher backend, as the native sender posts it and the backend
// stores it. `eventId` is unique per event: the backend keeps the first copy it receives, so a
// batch may safely be sent again after a lost answer.
struct BackendEvent {
    std::string eventId;
    std::string gameId;
    std::string eventName;
    std::int32_t level = 0;
    std::int32_t stage = 0;
    std::string context;
    std::string appVersion;
    std::string device;
    std::string deviceId;
    std::string deviceIdfa;
    std::string deviceOs;
    std::string fps;
    std::string source;
    std::string campaign;
    std::int64_t clientTimeMs = 0;  // Unix time when the game handed the event over

    bool operator==(const BackendEvent&) const = default;
};

// The events endpoint: POST a batch, GET the stored events as JSON.
inline constexpr std::string_view kEventsPath = "/events";

// One event as a JSON object text (also the outbox's stored form).
std::string EncodeEvent(const BackendEvent& event);
// Throws std::invalid_argument when the text is not a well-formed event.
BackendEvent DecodeEvent(std::string_view json);

// {"events": [event, ...]}
std::string EncodeEventBatch(const std::vector<BackendEvent>& events);
// Throws std::invalid_argument when the body is not a well-formed batch.
std::vector<BackendEvent> DecodeEventBatch(std::string_view body);

// The backend's answer to a posted batch: how many events it read and how many were new to it (a
// batch sent again after a lost answer is received, not stored, a second time).
struct EventsReceipt {
    std::uint64_t received = 0;
    std::uint64_t stored = 0;
};

// {"received": N, "stored": M}
std::string EncodeEventsReceipt(const EventsReceipt& receipt);
// Empty when the body is anything but such a receipt (an HTML page, {}, a count that is no whole
// number or stores more than it received): a 200 from a server that is not the backend.
std::optional<EventsReceipt> DecodeEventsReceipt(std::string_view body);

}  // namespace shoal::engine::net
