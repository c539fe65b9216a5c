#pragma once

#include <atomic>
#include <cstdint>
#include <filesystem>
#include <mutex>
#include <vector>

#include "engine/net/BackendEvent.h"

struct sqlite3;

namespace shoal::android {

// Events waiting for the backend, kept in an SQLite file so that they outlive a crash or a kill:
// Add returns only after the event is committed. Events leave in the order they came, and only
// once the backend has taken them. Thread-safe.
//
// Add runs on the game's main thread, so it has a connection of its own that never checkpoints
// the write-ahead log (a checkpoint syncs the disk and takes several milliseconds); the sender's
// connection reads, deletes and checkpoints from the sender's thread.
class EventOutbox {
  public:
    struct Batch {
        std::vector<engine::net::BackendEvent> events;
        std::int64_t lastSequence = 0;  // pass to RemoveThrough once the batch is delivered
    };

    // Throws std::runtime_error when the file cannot be opened or created. A file that is not a
    // database is moved aside (".corrupt" appended) and replaced by an empty outbox.
    explicit EventOutbox(std::filesystem::path file);
    ~EventOutbox();
    EventOutbox(const EventOutbox&) = delete;
    EventOutbox& operator=(const EventOutbox&) = delete;

    void Add(const engine::net::BackendEvent& event);

    // The sender's side.
    Batch Oldest(std::size_t limit);
    void RemoveThrough(std::int64_t lastSequence);
    // Folds the write-ahead log back into the database once it has grown long.
    void CheckpointWhenLarge();
    std::size_t Count();

  private:
    struct Connection {
        std::mutex mutex;
        sqlite3* db = nullptr;
    };

    void Open();
    void Close();

    std::filesystem::path file_;
    Connection appender_;
    Connection drainer_;
    std::atomic<int> walPages_{0};
};

}  // namespace shoal::android
