#pragma once

#include <atomic>
#include <chrono>
#include <cstdint>
#include <filesystem>
#include <mutex>
#include <string>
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

    // A file that is not a database, or holds an outbox of another layout, is moved aside
    // (".corrupt" appended) and replaced by an empty outbox. When no file can be used at all the
    // events are kept in memory (logged once) until RetryFileWhenDue finds the file usable.
    explicit EventOutbox(std::filesystem::path file,
                         std::chrono::milliseconds fileRetryInterval = std::chrono::seconds(30));
    ~EventOutbox();
    EventOutbox(const EventOutbox&) = delete;
    EventOutbox& operator=(const EventOutbox&) = delete;

    void Add(const engine::net::BackendEvent& event);

    // The sender's side.
    // The oldest events, at most `limit` of them and, beyond the first, no more than `maxBytes`
    // of stored text in all.
    Batch Oldest(std::size_t limit, std::size_t maxBytes = SIZE_MAX);
    void RemoveThrough(std::int64_t lastSequence);
    // While the events live in memory: tries the file once the retry interval has passed, and
    // moves the events into it when it opens. Called from the sender's thread between batches.
    void RetryFileWhenDue();
    bool InMemory() const { return inMemory_; }
    // Folds the write-ahead log back into the database once it has grown long.
    void CheckpointWhenLarge();
    std::size_t Count();

  private:
    struct Connection {
        std::mutex mutex;
        sqlite3* db = nullptr;
    };

    void OpenFile();
    void Open(const std::string& name, int extraFlags);
    void Close();
    std::string MemoryName() const;

    std::filesystem::path file_;
    Connection appender_;
    Connection drainer_;
    std::atomic<int> walPages_{0};
    const std::chrono::milliseconds fileRetryInterval_;
    std::atomic<bool> inMemory_{false};
    std::chrono::steady_clock::time_point nextFileAttempt_{};
};

}  // namespace shoal::android
