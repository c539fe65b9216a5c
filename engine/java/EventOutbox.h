#pragma once

#include <cstdint>
#include <filesystem>
#include <mutex>
#include <vector>

#include "engine/net/BackendEvent.h"

struct sqlite3;

namespace shoal::engine::java {

// Events waiting for the backend, kept in an SQLite file so that they outlive a crash or a kill:
// Add returns only after the event is committed. Events leave in the order they came, and only
// once the backend has taken them. Thread-safe.
class EventOutbox {
  public:
    struct Batch {
        std::vector<net::BackendEvent> events;
        std::int64_t lastSequence = 0;  // pass to RemoveThrough once the batch is delivered
    };

    // Throws std::runtime_error when the file cannot be opened or created. A file that is not a
    // database is moved aside (".corrupt" appended) and replaced by an empty outbox.
    explicit EventOutbox(std::filesystem::path file);
    ~EventOutbox();
    EventOutbox(const EventOutbox&) = delete;
    EventOutbox& operator=(const EventOutbox&) = delete;

    void Add(const net::BackendEvent& event);
    Batch Oldest(std::size_t limit);
    void RemoveThrough(std::int64_t lastSequence);
    std::size_t Count();

  private:
    void Open();
    void Close();

    std::filesystem::path file_;
    std::mutex mutex_;
    sqlite3* db_ = nullptr;
};

}  // namespace shoal::engine::java
