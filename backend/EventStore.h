#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "engine/net/BackendEvent.h"

namespace shoal::backend {

struct StoredEvent {
    engine::net::BackendEvent event;
    std::int64_t receivedAtMs = 0;
};

// The backend's events. An event id is stored once: a batch sent again after a lost answer, to
// this backend or to another on the same store, changes nothing. Thread-safe.
class EventStore {
  public:
    virtual ~EventStore() = default;

    // Returns how many of the events were new. Either all of them are kept or, when it throws,
    // none. Throws std::invalid_argument for an event the store cannot hold.
    virtual std::size_t Store(const std::vector<engine::net::BackendEvent>& events,
                              std::int64_t receivedAtMs) = 0;
    // The latest `limit` events, oldest first.
    virtual std::vector<StoredEvent> Latest(std::size_t limit) = 0;
    // One installation's latest `limit` events, newest first (by the client's time, then by
    // arrival).
    virtual std::vector<StoredEvent> NewestOfDevice(std::string_view deviceId,
                                                    std::size_t limit) = 0;
    // Every installation that sent an event, in byte order.
    virtual std::vector<std::string> Devices() = 0;
    virtual std::size_t Count() = 0;
};

}  // namespace shoal::backend
