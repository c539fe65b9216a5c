#pragma once

#include <atomic>
#include <chrono>
#include <cstdint>
#include <filesystem>
#include <memory>
#include <mutex>
#include <string>

#include "android/EventOutbox.h"

struct sqlite3;

namespace shoal::android {

// The outbox in an SQLite file, so that events outlive a crash or a kill: Add returns only after
// the event is committed.
//
// Add runs on the game's main thread, so it has a connection of its own that never checkpoints
// the write-ahead log (a checkpoint syncs the disk and takes several milliseconds); the sender's
// connection reads, deletes and checkpoints from the sender's thread.
class SqliteEventOutbox final : public EventOutbox {
  public:
    // The outbox's file in the app's data folder.
    static constexpr const char* kFileName = "vellora_outbox.sqlite3";
    static std::shared_ptr<SqliteEventOutbox> InDataFolder(const std::filesystem::path& folder);

    // A file that is not a database, or holds an outbox of another layout, is moved aside
    // (".corrupt" appended) and replaced by an empty outbox. When no file can be used at all the
    // events are kept in memory (logged once) until RetryFileWhenDue finds the file usable.
    explicit SqliteEventOutbox(
        std::filesystem::path file,
        std::chrono::milliseconds fileRetryInterval = std::chrono::seconds(30));
    ~SqliteEventOutbox() override;
    SqliteEventOutbox(const SqliteEventOutbox&) = delete;
    SqliteEventOutbox& operator=(const SqliteEventOutbox&) = delete;

    void Add(const engine::net::BackendEvent& event) override;
    Batch Oldest(std::size_t limit, std::size_t maxBytes = SIZE_MAX) override;
    void RemoveThrough(std::int64_t lastSequence) override;
    std::size_t Count() override;
    // Moves events kept in memory into the file once it can be used, and keeps the log short.
    void BetweenBatches() override;

    // While the events live in memory: tries the file once the retry interval has passed, and
    // moves the events into it when it opens. Called from the sender's thread between batches.
    void RetryFileWhenDue();
    bool InMemory() const { return inMemory_; }
    // Folds the write-ahead log back into the database once it has grown long.
    void CheckpointWhenLarge();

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
