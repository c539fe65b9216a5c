#pragma once

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <cstdint>
#include <filesystem>
#include <memory>
#include <mutex>
#include <string>
#include <thread>

#include "android/EventOutbox.h"

struct sqlite3;
struct sqlite3_stmt;

namespace shoal::android {

// The outbox in an SQLite file, so that events outlive a crash or a kill.
//
// Add runs on the game's main thread and only appends the event's line (HandOverLine) to a
// hand-over file beside the database (one write to the operating system, as durable against a kill
// as a commit in write-ahead mode, and a few microseconds instead of a transaction). The outbox
// writer thread moves the hand-over file into the database in one transaction once it holds
// `kHandOverBytes`; the sender's reads move what is left first, so the sender always sees every
// event handed over before it asked, whatever the writer has done. Each outbox has hand-over files
// of its own and holds a lock on them while it lives; one left by a killed process (its lock gone
// with it) is moved in by the next outbox that opens the database, and an event already in the
// database is not taken twice.
//
// The database keeps at most `payloadCap` bytes of events: past that, the oldest low-value events
// go first, then the oldest of any kind; the drops are counted and logged once.
class SqliteEventOutbox final : public EventOutbox {
  public:
    // The outbox's file in the app's data folder.
    static constexpr const char* kFileName = "vellora_outbox.sqlite3";
    // About a week of offline play at a steady few events a minute, many times that of any session.
    static constexpr std::uint64_t kPayloadCap = 64ull * 1024 * 1024;
    // The hand-over file's size that wakes the writer.
    static constexpr std::uint64_t kHandOverBytes = 256 * 1024;
    static std::shared_ptr<SqliteEventOutbox> InDataFolder(const std::filesystem::path& folder);

    // A file that is not a database, or holds an outbox of another layout, is moved aside
    // (".corrupt" appended) and replaced by an empty outbox. When no file can be used at all the
    // events are kept in memory (logged once) until RetryFileWhenDue finds the file usable.
    explicit SqliteEventOutbox(
        std::filesystem::path file,
        std::chrono::milliseconds fileRetryInterval = std::chrono::seconds(30),
        std::uint64_t payloadCap = kPayloadCap);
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
    // Events dropped because the outbox was full.
    std::uint64_t DroppedAtCap() const { return droppedAtCap_.load(); }
    // The hand-over files of every outbox of `database` start with this.
    static std::string HandOverPrefix(const std::filesystem::path& database);

  private:
    struct Statements;
    struct Connection {
        std::mutex mutex;
        sqlite3* db = nullptr;
        std::unique_ptr<Statements> statements;
    };

    void OpenFile();
    void Open(const std::string& name, int extraFlags);
    void Close();
    std::string MemoryName() const;
    void Insert(const std::string& eventId, const std::string& payload);

    // The hand-over file: opened for appending; moved into the database by whoever needs it.
    // A new hand-over file of this outbox, locked; -1 when none can be made.
    int NewHandOver(std::filesystem::path& path);
    void OpenHandOver();
    void CloseHandOver();
    void MoveHandOver();
    void MoveInLeftHandOvers();
    // Events in other live outboxes' hand-over files of this database that it does not hold yet.
    std::size_t PeekLiveHandOvers();
    void MoveFileIn(const std::filesystem::path& lines);
    void KeepWithinCap();
    void ShrinkWhenDrained();
    void RunWriter();
    void StopWriter();

    std::filesystem::path file_;
    Connection appender_;
    Connection drainer_;
    std::atomic<int> walPages_{0};
    const std::chrono::milliseconds fileRetryInterval_;
    std::atomic<bool> inMemory_{false};
    std::chrono::steady_clock::time_point nextFileAttempt_{};

    const std::uint64_t payloadCap_;
    const int number_;  // names this outbox's hand-over files apart from others in the process
    std::atomic<std::uint64_t> storedBytes_{0};
    std::atomic<std::uint64_t> droppedAtCap_{0};
    std::int64_t lowValueDroppedThrough_ = 0;  // under the appender's lock

    // Guards the hand-over file's descriptor and size, and nothing slow: Add holds it for one
    // write.
    std::mutex handOverMutex_;
    int handOverFd_ = -1;
    std::filesystem::path handOverPath_;
    std::uint64_t handOverBytes_ = 0;
    std::uint64_t writerWakeBytes_ = kHandOverBytes;
    int handOverGeneration_ = 0;
    // One mover at a time (the writer, or a reader of the sender's thread).
    std::mutex moveMutex_;
    // And one among all outboxes of the file, in any process, while a file moves or is counted.
    int moveLockFd_ = -1;

    std::condition_variable writerWake_;
    bool writerStopping_ = false;
    std::thread writer_;
};

}  // namespace shoal::android
