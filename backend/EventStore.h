#pragma once

#include <cstdint>
#include <filesystem>
#include <mutex>
#include <vector>

#include "engine/net/BackendEvent.h"

struct sqlite3;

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
    ~EventStore();
    EventStore(const EventStore&) = delete;
    EventStore& operator=(const EventStore&) = delete;

    // Returns how many of the events were new.
    std::size_t Store(const std::vector<engine::net::BackendEvent>& events,
                      std::int64_t receivedAtMs);
    // The latest `limit` events, oldest first.
    std::vector<StoredEvent> Latest(std::size_t limit);
    std::size_t Count();

  private:
    std::mutex mutex_;
    sqlite3* db_ = nullptr;
};

}  // namespace shoal::backend
