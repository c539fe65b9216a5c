#pragma once

#include <cstdint>
#include <filesystem>
#include <mutex>
#include <string>
#include <string_view>
#include <vector>

#include "backend/StoreDatabase.h"
#include "engine/net/BackendEvent.h"

namespace shoal::backend {

struct StoredEvent {
    engine::net::BackendEvent event;
    std::int64_t receivedAtMs = 0;
};

// The backend's events, in an SQLite file. An event id is stored once: a batch sent again after a
// lost answer changes nothing. Thread-safe.
class EventStore {
  public:
    // Throws std::runtime_error when the file cannot be opened or created.
    explicit EventStore(const std::filesystem::path& file);

    // Returns how many of the events were new.
    std::size_t Store(const std::vector<engine::net::BackendEvent>& events,
                      std::int64_t receivedAtMs);
    // The latest `limit` events, oldest first.
    std::vector<StoredEvent> Latest(std::size_t limit);
    // One installation's latest `limit` events, newest first (by the client's time, then by
    // arrival).
    std::vector<StoredEvent> NewestOfDevice(std::string_view deviceId, std::size_t limit);
    // Every installation that sent an event, in text order.
    std::vector<std::string> Devices();
    std::size_t Count();

  private:
    std::mutex mutex_;
    StoreDatabase db_;
};

}  // namespace shoal::backend
