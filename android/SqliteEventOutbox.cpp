#include "android/SqliteEventOutbox.h"

#include <fcntl.h>
#include <sqlite3.h>
#include <sys/file.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <cerrno>
#include <cstdint>
#include <cstring>
#include <fstream>
#include <memory>
#include <sstream>
#include <stdexcept>
#include <string>
#include <string_view>
#include <system_error>
#include <vector>

#include "android/HandOverLine.h"
#include "android/NativeLog.h"

namespace shoal::android {
namespace {

constexpr const char* kOrigin = "EventOutbox";

class SqliteError : public std::runtime_error {
  public:
    SqliteError(sqlite3* db, const std::string& what)
        : std::runtime_error(what + ": " + (db ? sqlite3_errmsg(db) : "out of memory")),
          code_(db ? sqlite3_errcode(db) : SQLITE_NOMEM) {}
    // A database whose outbox table is of another layout could never take an event.
    SqliteError(const std::string& what, int code) : std::runtime_error(what), code_(code) {}
    bool DamagedFile() const { return code_ == SQLITE_NOTADB || code_ == SQLITE_CORRUPT; }

  private:
    int code_;
};

struct StatementDeleter {
    void operator()(sqlite3_stmt* statement) const { sqlite3_finalize(statement); }
};
using Statement = std::unique_ptr<sqlite3_stmt, StatementDeleter>;

Statement Prepare(sqlite3* db, const char* sql) {
    sqlite3_stmt* statement = nullptr;
    if (sqlite3_prepare_v2(db, sql, -1, &statement, nullptr) != SQLITE_OK) {
        throw SqliteError(db, "preparing outbox statement");
    }
    return Statement(statement);
}

void Execute(sqlite3* db, const char* sql) {
    if (sqlite3_exec(db, sql, nullptr, nullptr, nullptr) != SQLITE_OK) {
        throw SqliteError(db, "updating the outbox");
    }
}

void StepToEnd(sqlite3* db, sqlite3_stmt* statement) {
    if (sqlite3_step(statement) != SQLITE_DONE) {
        throw SqliteError(db, "writing the outbox");
    }
}

std::string ColumnText(sqlite3_stmt* statement, int column) {
    const auto* text = sqlite3_column_text(statement, column);
    return text ? reinterpret_cast<const char*>(text) : "";
}

// The events that recur with every action and matter least one by one: dropped first when the
// outbox is full. Starts, conversions, hard currency, levels, ads shown and exceptions are kept
// while any of these is left.
constexpr const char* kLowValueNames =
    "('soft_income','soft_outcome','stage_start','stage_complete','stage_fail','int_nofill')";

bool WriteAll(int fd, std::string_view bytes) {
    while (!bytes.empty()) {
        const ssize_t written = ::write(fd, bytes.data(), bytes.size());
        if (written < 0 && errno == EINTR) {
            continue;
        }
        if (written <= 0) {
            return false;
        }
        bytes.remove_prefix(static_cast<std::size_t>(written));
    }
    return true;
}

std::atomic<int> nextOutboxNumber{0};

// Holds an exclusive lock on a file for a scope (none when there is no file).
class FileLock {
  public:
    explicit FileLock(int fd) : fd_(fd) {
        while (fd_ >= 0 && ::flock(fd_, LOCK_EX) != 0 && errno == EINTR) {
        }
    }
    ~FileLock() {
        if (fd_ >= 0) {
            ::flock(fd_, LOCK_UN);
        }
    }
    FileLock(const FileLock&) = delete;
    FileLock& operator=(const FileLock&) = delete;

  private:
    int fd_;
};

std::uint64_t StoredBytes(sqlite3* db) {
    auto sum = Prepare(db, "SELECT COALESCE(SUM(length(CAST(payload AS BLOB))), 0) FROM outbox");
    if (sqlite3_step(sum.get()) != SQLITE_ROW) {
        throw SqliteError(db, "measuring the outbox");
    }
    return static_cast<std::uint64_t>(sqlite3_column_int64(sum.get(), 0));
}

}  // namespace

// Prepared once per connection; made again whenever the connection changes.
struct SqliteEventOutbox::Statements {
    Statement insert;
    Statement oldest;
    Statement remove;
    Statement removedBytes;
    Statement count;
};

namespace {

sqlite3_stmt* Cached(sqlite3* db, Statement& slot, const char* sql) {
    if (!slot) {
        slot = Prepare(db, sql);
    }
    sqlite3_reset(slot.get());
    sqlite3_clear_bindings(slot.get());
    return slot.get();
}

}  // namespace

SqliteEventOutbox::SqliteEventOutbox(std::filesystem::path file,
                                     std::chrono::milliseconds fileRetryInterval,
                                     std::uint64_t payloadCap)
    : file_(std::move(file)),
      fileRetryInterval_(fileRetryInterval),
      payloadCap_(payloadCap),
      number_(nextOutboxNumber.fetch_add(1)) {
    try {
        OpenFile();
        OpenHandOver();
        MoveInLeftHandOvers();
    } catch (const std::exception& error) {
        Close();
        // A full disk, a read-only data folder or a folder in the file's place: the game goes on,
        // and so do its events, until the file can be used.
        LogNative(kOrigin, "outbox file " + file_.string() + " cannot be used (" + error.what() +
                               "); keeping events in memory and trying the file again later");
        CloseHandOver();
        Open(MemoryName(), SQLITE_OPEN_URI | SQLITE_OPEN_MEMORY);
        inMemory_ = true;
        nextFileAttempt_ = std::chrono::steady_clock::now() + fileRetryInterval_;
    }
    writer_ = std::thread([this] { RunWriter(); });
}

std::string SqliteEventOutbox::MemoryName() const {
    // Both connections must reach the same in-memory database, and no other outbox may.
    return "file:event-outbox-" + std::to_string(reinterpret_cast<std::uintptr_t>(this)) +
           "?mode=memory&cache=shared";
}

void SqliteEventOutbox::OpenFile() {
    std::error_code ignored;
    std::filesystem::create_directories(file_.parent_path(), ignored);
    try {
        Open(file_.string(), 0);
    } catch (const SqliteError& error) {
        if (!error.DamagedFile()) {
            throw;
        }
        Close();
        auto aside = file_;
        aside += ".corrupt";
        LogNative(kOrigin, "outbox file is damaged (" + std::string(error.what()) + "); moved to " +
                               aside.string() + " and starting empty");
        // The side files go with it: a write-ahead log left behind would be read into the fresh
        // file.
        for (const char* suffix : {"", "-wal", "-shm"}) {
            auto from = file_;
            from += suffix;
            auto to = aside;
            to += suffix;
            std::error_code missing;
            if (std::filesystem::exists(from, missing)) {
                std::filesystem::rename(from, to);
            }
        }
        Open(file_.string(), 0);
    }
}

void SqliteEventOutbox::RetryFileWhenDue() {
    if (!inMemory_ || std::chrono::steady_clock::now() < nextFileAttempt_) {
        return;
    }
    nextFileAttempt_ = std::chrono::steady_clock::now() + fileRetryInterval_;
    std::scoped_lock lock(appender_.mutex, drainer_.mutex);
    appender_.statements.reset();
    drainer_.statements.reset();
    sqlite3* const memoryAppender = appender_.db;
    sqlite3* const memoryDrainer = drainer_.db;
    appender_.db = drainer_.db = nullptr;
    try {
        OpenFile();
        // Event ids are unique, so an event the file already holds is not taken twice.
        Execute(appender_.db, "BEGIN IMMEDIATE");
        auto select =
            Prepare(memoryAppender, "SELECT event_id, payload FROM outbox ORDER BY sequence");
        auto insert =
            Prepare(appender_.db, "INSERT OR IGNORE INTO outbox (event_id, payload) VALUES (?, ?)");
        int moved = 0;
        while (sqlite3_step(select.get()) == SQLITE_ROW) {
            sqlite3_reset(insert.get());
            sqlite3_bind_text(insert.get(), 1, ColumnText(select.get(), 0).c_str(), -1,
                              SQLITE_TRANSIENT);
            sqlite3_bind_text(insert.get(), 2, ColumnText(select.get(), 1).c_str(), -1,
                              SQLITE_TRANSIENT);
            StepToEnd(appender_.db, insert.get());
            ++moved;
        }
        Execute(appender_.db, "COMMIT");
        LogNative(kOrigin, "outbox file " + file_.string() + " is usable again; moved " +
                               std::to_string(moved) + " events from memory into it");
    } catch (const std::exception&) {
        // Said once already; the events stay in memory until the next attempt.
        Close();
        appender_.db = memoryAppender;
        drainer_.db = memoryDrainer;
        appender_.statements = std::make_unique<Statements>();
        drainer_.statements = std::make_unique<Statements>();
        return;
    }
    sqlite3_close_v2(memoryAppender);
    sqlite3_close_v2(memoryDrainer);
    OpenHandOver();
    inMemory_ = false;
    storedBytes_ = StoredBytes(drainer_.db);
}

SqliteEventOutbox::~SqliteEventOutbox() {
    StopWriter();
    try {
        MoveHandOver();
    } catch (const std::exception& error) {
        // The hand-over file stays; the next outbox moves it in.
        LogNative(kOrigin,
                  std::string("outbox hand-over left for the next start: ") + error.what());
    }
    CloseHandOver();
    Close();
}

namespace {

constexpr int kCheckpointPages = 1000;  // SQLite's own automatic threshold
// An outbox gives its free pages back once this many are free (4 MiB), or once it is empty.
constexpr int kFreePagesToShrink = 1024;

sqlite3* OpenConnection(const std::string& name, int extraFlags) {
    sqlite3* db = nullptr;
    if (sqlite3_open_v2(name.c_str(), &db, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE | extraFlags,
                        nullptr) != SQLITE_OK) {
        SqliteError error(db, "opening " + name);
        sqlite3_close_v2(db);
        throw error;
    }
    sqlite3_busy_timeout(db, 2000);
    return db;
}

// The columns the statements below use, in the order the table was created with.
void CheckLayout(sqlite3* db) {
    auto columns = Prepare(db, "SELECT name FROM pragma_table_info('outbox') ORDER BY cid");
    std::string layout;
    while (sqlite3_step(columns.get()) == SQLITE_ROW) {
        layout += (layout.empty() ? "" : ",") + ColumnText(columns.get(), 0);
    }
    if (layout != "sequence,event_id,payload") {
        throw SqliteError("the outbox table has the columns (" + layout +
                              ") instead of (sequence,event_id,payload)",
                          SQLITE_CORRUPT);
    }
}

int CountWalPages(void* pages, sqlite3*, const char*, int count) {
    static_cast<std::atomic<int>*>(pages)->store(count, std::memory_order_relaxed);
    return SQLITE_OK;
}

}  // namespace

void SqliteEventOutbox::Open(const std::string& name, int extraFlags) {
    appender_.db = OpenConnection(name, extraFlags);
    appender_.statements = std::make_unique<Statements>();
    // Set before the table exists, so that a drained outbox can give its pages back.
    Execute(appender_.db, "PRAGMA auto_vacuum=INCREMENTAL");
    // WAL with NORMAL sync makes each commit reach the operating system, which is what survives
    // the process dying; it skips the fsync per commit. The log is cut back to 1 MiB after a
    // checkpoint rather than keeping its longest length.
    Execute(appender_.db, "PRAGMA journal_mode=WAL");
    Execute(appender_.db, "PRAGMA synchronous=NORMAL");
    Execute(appender_.db, "PRAGMA journal_size_limit=1048576");
    Execute(appender_.db,
            "CREATE TABLE IF NOT EXISTS outbox ("
            " sequence INTEGER PRIMARY KEY AUTOINCREMENT,"
            " event_id TEXT NOT NULL UNIQUE,"
            " payload TEXT NOT NULL)");
    CheckLayout(appender_.db);
    {
        // A file made before the outbox could shrink is rebuilt once, to turn that on.
        auto mode = Prepare(appender_.db, "PRAGMA auto_vacuum");
        if (sqlite3_step(mode.get()) == SQLITE_ROW && sqlite3_column_int(mode.get(), 0) != 2) {
            mode.reset();
            Execute(appender_.db, "PRAGMA auto_vacuum=INCREMENTAL");
            Execute(appender_.db, "VACUUM");
        }
    }
    // Replaces the automatic checkpoint on this connection: it only counts the log's length.
    sqlite3_wal_hook(appender_.db, &CountWalPages, &walPages_);
    drainer_.db = OpenConnection(name, extraFlags);
    drainer_.statements = std::make_unique<Statements>();
    Execute(drainer_.db, "PRAGMA synchronous=NORMAL");
    storedBytes_ = StoredBytes(drainer_.db);
}

void SqliteEventOutbox::Close() {
    for (Connection* connection : {&drainer_, &appender_}) {
        connection->statements.reset();
        sqlite3_close_v2(connection->db);
        connection->db = nullptr;
    }
}

std::string SqliteEventOutbox::HandOverPrefix(const std::filesystem::path& database) {
    return database.filename().string() + "-handover-";
}

int SqliteEventOutbox::NewHandOver(std::filesystem::path& path) {
    path = file_.parent_path() /
           (HandOverPrefix(file_) + std::to_string(::getpid()) + "-" + std::to_string(number_) +
            "-" + std::to_string(handOverGeneration_++));
    const int fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_APPEND | O_CLOEXEC, 0600);
    if (fd < 0) {
        return -1;
    }
    // Held while this outbox lives: a file whose lock is free was left by a process that died.
    if (::flock(fd, LOCK_EX | LOCK_NB) != 0) {
        ::close(fd);
        return -1;
    }
    return fd;
}

void SqliteEventOutbox::OpenHandOver() {
    std::lock_guard lock(handOverMutex_);
    if (moveLockFd_ < 0) {
        const auto lockFile = file_.parent_path() / (HandOverPrefix(file_) + "lock");
        moveLockFd_ = ::open(lockFile.c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0600);
    }
    if (handOverFd_ < 0) {
        handOverFd_ = NewHandOver(handOverPath_);
        handOverBytes_ = 0;
        if (handOverFd_ < 0) {
            LogNative(kOrigin, "no hand-over file beside " + file_.string() + " (" +
                                   std::strerror(errno) + "); events are committed as they come");
        }
    }
}

void SqliteEventOutbox::CloseHandOver() {
    std::lock_guard lock(handOverMutex_);
    if (moveLockFd_ >= 0) {
        ::close(moveLockFd_);
        moveLockFd_ = -1;
    }
    if (handOverFd_ >= 0) {
        ::close(handOverFd_);
        handOverFd_ = -1;
        std::error_code ignored;
        if (handOverBytes_ == 0) {
            std::filesystem::remove(handOverPath_, ignored);
        }
    }
}

void SqliteEventOutbox::Insert(const std::string& eventId, const std::string& payload) {
    sqlite3* db = appender_.db;
    sqlite3_stmt* insert = Cached(db, appender_.statements->insert,
                                  "INSERT OR IGNORE INTO outbox (event_id, payload) VALUES (?, ?)");
    sqlite3_bind_text(insert, 1, eventId.data(), static_cast<int>(eventId.size()),
                      SQLITE_TRANSIENT);
    sqlite3_bind_text(insert, 2, payload.data(), static_cast<int>(payload.size()),
                      SQLITE_TRANSIENT);
    StepToEnd(db, insert);
    if (sqlite3_changes(db) > 0) {
        storedBytes_ += payload.size();
    }
}

void SqliteEventOutbox::Add(const engine::net::BackendEvent& event) {
    std::string line;
    line.reserve(512);
    AppendHandOverLine(line, event);
    {
        std::unique_lock lock(handOverMutex_);
        if (handOverFd_ >= 0 && WriteAll(handOverFd_, line)) {
            handOverBytes_ += line.size();
            if (handOverBytes_ >= writerWakeBytes_) {
                lock.unlock();
                writerWake_.notify_one();
            }
            return;
        }
    }
    // In memory, with no hand-over file, or a write that did not go through: committed here.
    std::lock_guard lock(appender_.mutex);
    Insert(event.eventId, engine::net::EncodeEvent(event));
}

void SqliteEventOutbox::MoveHandOver() {
    std::lock_guard move(moveMutex_);
    FileLock shared(moveLockFd_);
    int movingFd = -1;
    std::filesystem::path moving;
    {
        std::lock_guard lock(handOverMutex_);
        if (handOverFd_ < 0 || handOverBytes_ == 0) {
            return;
        }
        std::filesystem::path next;
        const int nextFd = NewHandOver(next);
        if (nextFd < 0) {
            // Adds go on into the full file; the writer waits for another hand-over's worth.
            writerWakeBytes_ = handOverBytes_ + kHandOverBytes;
            throw std::runtime_error("no new hand-over file: " + std::string(std::strerror(errno)));
        }
        movingFd = handOverFd_;
        moving = handOverPath_;
        handOverFd_ = nextFd;
        handOverPath_ = next;
        handOverBytes_ = 0;
        writerWakeBytes_ = kHandOverBytes;
    }
    try {
        MoveFileIn(moving);
    } catch (...) {
        // Unlocked, it is a file left over: the next outbox to open moves it in.
        ::close(movingFd);
        throw;
    }
    std::error_code ignored;
    std::filesystem::remove(moving, ignored);
    ::close(movingFd);
    KeepWithinCap();
    CheckpointWhenLarge();
}

void SqliteEventOutbox::MoveInLeftHandOvers() {
    std::lock_guard move(moveMutex_);
    FileLock shared(moveLockFd_);
    const std::string prefix = HandOverPrefix(file_);
    std::vector<std::filesystem::directory_entry> left;
    std::error_code error;
    for (const auto& entry : std::filesystem::directory_iterator(file_.parent_path(), error)) {
        if (entry.path().filename().string().starts_with(prefix) && entry.path() != handOverPath_) {
            left.push_back(entry);
        }
    }
    // Oldest first, as their events came.
    std::sort(left.begin(), left.end(), [](const auto& a, const auto& b) {
        std::error_code ignored;
        return a.last_write_time(ignored) < b.last_write_time(ignored);
    });
    for (const auto& entry : left) {
        const int fd = ::open(entry.path().c_str(), O_RDONLY | O_CLOEXEC);
        if (fd < 0) {
            continue;
        }
        // A locked file belongs to a live outbox (another in this process, or another process).
        if (::flock(fd, LOCK_EX | LOCK_NB) == 0) {
            MoveFileIn(entry.path());
            std::error_code ignored;
            std::filesystem::remove(entry.path(), ignored);
        }
        ::close(fd);
    }
    KeepWithinCap();
}

void SqliteEventOutbox::MoveFileIn(const std::filesystem::path& lines) {
    std::ifstream in(lines, std::ios::binary);
    std::string line;
    std::lock_guard lock(appender_.mutex);
    Execute(appender_.db, "BEGIN IMMEDIATE");
    try {
        while (std::getline(in, line)) {
            const auto event = in.eof() ? std::nullopt : ParseHandOverLine(line);
            if (!event) {
                // A line cut short (the disk filled up mid-write) never made it to the system.
                LogNative(kOrigin, "skipping an incomplete line of " + lines.string());
                continue;
            }
            Insert(event->eventId, engine::net::EncodeEvent(*event));
        }
        Execute(appender_.db, "COMMIT");
    } catch (...) {
        sqlite3_exec(appender_.db, "ROLLBACK", nullptr, nullptr, nullptr);
        storedBytes_ = StoredBytes(appender_.db);
        throw;
    }
}

void SqliteEventOutbox::KeepWithinCap() {
    if (storedBytes_.load() <= payloadCap_) {
        return;
    }
    // Down to seven eighths of the cap, so that a full outbox drops now and then, not each move.
    const std::uint64_t target = payloadCap_ - payloadCap_ / 8;
    std::lock_guard lock(appender_.mutex);
    sqlite3* db = appender_.db;
    std::uint64_t dropped = 0;
    for (const bool lowValueOnly : {true, false}) {
        const std::uint64_t stored = storedBytes_.load();
        if (stored <= target) {
            break;
        }
        // Low-value events older than the last drop's are gone already: the search goes on from
        // there rather than reading the kept ones at the head again.
        const std::int64_t from = lowValueOnly ? lowValueDroppedThrough_ : 0;
        const std::string which =
            "sequence > ? AND " +
            (lowValueOnly
                 ? std::string("json_extract(payload, '$.event_name') IN ") + kLowValueNames
                 : std::string("1"));
        auto oldest = Prepare(db, ("SELECT sequence, length(CAST(payload AS BLOB)) FROM outbox "
                                   "WHERE " +
                                   which + " ORDER BY sequence")
                                      .c_str());
        sqlite3_bind_int64(oldest.get(), 1, from);
        std::uint64_t freed = 0;
        std::uint64_t count = 0;
        std::int64_t last = from;
        while (stored - freed > target && sqlite3_step(oldest.get()) == SQLITE_ROW) {
            last = sqlite3_column_int64(oldest.get(), 0);
            freed += static_cast<std::uint64_t>(sqlite3_column_int64(oldest.get(), 1));
            ++count;
        }
        oldest.reset();
        if (count == 0) {
            continue;
        }
        auto remove = Prepare(db, ("DELETE FROM outbox WHERE sequence <= ? AND " + which).c_str());
        sqlite3_bind_int64(remove.get(), 1, last);
        sqlite3_bind_int64(remove.get(), 2, from);
        StepToEnd(db, remove.get());
        storedBytes_ -= freed;
        dropped += count;
        if (lowValueOnly) {
            lowValueDroppedThrough_ = last;
        }
    }
    if (dropped > 0 && droppedAtCap_.fetch_add(dropped) == 0) {
        LogNative(kOrigin, "the outbox holds its limit of " + std::to_string(payloadCap_) +
                               " bytes of events; dropping the oldest, low-value ones first "
                               "(said once; DroppedAtCap counts them)");
    }
}

SqliteEventOutbox::Batch SqliteEventOutbox::Oldest(std::size_t limit, std::size_t maxBytes) {
    try {
        MoveHandOver();
    } catch (const std::exception& error) {
        LogNative(kOrigin, std::string("outbox hand-over not moved yet: ") + error.what());
    }
    std::lock_guard lock(drainer_.mutex);
    sqlite3* db = drainer_.db;
    sqlite3_stmt* select =
        Cached(db, drainer_.statements->oldest,
               "SELECT sequence, length(CAST(payload AS BLOB)), payload FROM outbox "
               "ORDER BY sequence LIMIT ?");
    sqlite3_bind_int64(select, 1, static_cast<sqlite3_int64>(limit));
    Batch batch;
    std::size_t bytes = 0;
    int step = SQLITE_ROW;
    while ((step = sqlite3_step(select)) == SQLITE_ROW) {
        bytes += static_cast<std::size_t>(sqlite3_column_int64(select, 1));
        if (batch.lastSequence != 0 && bytes > maxBytes) {
            step = SQLITE_DONE;
            break;
        }
        batch.lastSequence = sqlite3_column_int64(select, 0);
        try {
            batch.events.push_back(engine::net::DecodeEvent(ColumnText(select, 2)));
        } catch (const std::invalid_argument& error) {
            // Unreadable rows could never be delivered; they are dropped with the batch.
            LogNative(kOrigin, "dropping unreadable outbox entry " +
                                   std::to_string(batch.lastSequence) + ": " + error.what());
        }
    }
    sqlite3_reset(select);
    if (step != SQLITE_DONE) {
        throw SqliteError(db, "reading the outbox");
    }
    return batch;
}

void SqliteEventOutbox::RemoveThrough(std::int64_t lastSequence) {
    std::lock_guard lock(drainer_.mutex);
    sqlite3* db = drainer_.db;
    sqlite3_stmt* bytes =
        Cached(db, drainer_.statements->removedBytes,
               "SELECT COALESCE(SUM(length(CAST(payload AS BLOB))), 0) FROM outbox "
               "WHERE sequence <= ?");
    sqlite3_bind_int64(bytes, 1, lastSequence);
    const std::uint64_t removed = sqlite3_step(bytes) == SQLITE_ROW
                                      ? static_cast<std::uint64_t>(sqlite3_column_int64(bytes, 0))
                                      : 0;
    sqlite3_reset(bytes);
    sqlite3_stmt* remove =
        Cached(db, drainer_.statements->remove, "DELETE FROM outbox WHERE sequence <= ?");
    sqlite3_bind_int64(remove, 1, lastSequence);
    StepToEnd(db, remove);
    storedBytes_ -= std::min(removed, storedBytes_.load());
    ShrinkWhenDrained();
}

void SqliteEventOutbox::ShrinkWhenDrained() {
    // Called with the drainer's lock held.
    auto free = Prepare(drainer_.db, "PRAGMA freelist_count");
    const int freePages =
        sqlite3_step(free.get()) == SQLITE_ROW ? sqlite3_column_int(free.get(), 0) : 0;
    free.reset();
    auto any = Prepare(drainer_.db, "SELECT 1 FROM outbox LIMIT 1");
    const bool drained = sqlite3_step(any.get()) == SQLITE_DONE;
    any.reset();
    if (freePages == 0 || (freePages < kFreePagesToShrink && !drained)) {
        return;
    }
    Execute(drainer_.db, "PRAGMA incremental_vacuum");
    // The freed pages leave the file only when the log is folded back into it.
    if (sqlite3_wal_checkpoint_v2(drainer_.db, nullptr, SQLITE_CHECKPOINT_TRUNCATE, nullptr,
                                  nullptr) == SQLITE_OK) {
        walPages_.store(0, std::memory_order_relaxed);
    }
}

void SqliteEventOutbox::CheckpointWhenLarge() {
    if (walPages_.load(std::memory_order_relaxed) < kCheckpointPages) {
        return;
    }
    std::lock_guard lock(drainer_.mutex);
    // Passive: it neither waits for nor holds up the next move of the hand-over.
    if (sqlite3_wal_checkpoint_v2(drainer_.db, nullptr, SQLITE_CHECKPOINT_PASSIVE, nullptr,
                                  nullptr) == SQLITE_OK) {
        walPages_.store(0, std::memory_order_relaxed);
    }
}

void SqliteEventOutbox::RunWriter() {
    std::unique_lock lock(handOverMutex_);
    while (true) {
        // Woken by Add once the hand-over holds enough: waits for work, never for time.
        writerWake_.wait(lock,
                         [this] { return writerStopping_ || handOverBytes_ >= writerWakeBytes_; });
        if (writerStopping_) {
            return;
        }
        lock.unlock();
        try {
            MoveHandOver();
        } catch (const std::exception& error) {
            LogNative(kOrigin, std::string("outbox hand-over not moved yet: ") + error.what());
        }
        lock.lock();
    }
}

void SqliteEventOutbox::StopWriter() {
    {
        std::lock_guard lock(handOverMutex_);
        writerStopping_ = true;
    }
    writerWake_.notify_one();
    if (writer_.joinable()) {
        writer_.join();
    }
}

std::shared_ptr<SqliteEventOutbox> SqliteEventOutbox::InDataFolder(
    const std::filesystem::path& folder) {
    return std::make_shared<SqliteEventOutbox>(folder / kFileName);
}

void SqliteEventOutbox::BetweenBatches() {
    RetryFileWhenDue();
    KeepWithinCap();
    CheckpointWhenLarge();
}

std::size_t SqliteEventOutbox::Count() {
    try {
        MoveHandOver();
    } catch (const std::exception& error) {
        LogNative(kOrigin, std::string("outbox hand-over not moved yet: ") + error.what());
    }
    MoveInLeftHandOvers();
    std::lock_guard move(moveMutex_);
    FileLock shared(moveLockFd_);
    const std::size_t live = PeekLiveHandOvers();
    std::lock_guard lock(drainer_.mutex);
    sqlite3_stmt* count =
        Cached(drainer_.db, drainer_.statements->count, "SELECT COUNT(*) FROM outbox");
    if (sqlite3_step(count) != SQLITE_ROW) {
        throw SqliteError(drainer_.db, "counting the outbox");
    }
    const auto counted = static_cast<std::size_t>(sqlite3_column_int64(count, 0));
    sqlite3_reset(count);
    return counted + live;
}

std::size_t SqliteEventOutbox::PeekLiveHandOvers() {
    if (inMemory_) {
        return 0;
    }
    const std::string prefix = HandOverPrefix(file_);
    std::error_code error;
    std::size_t waiting = 0;
    std::lock_guard lock(drainer_.mutex);
    auto held = Prepare(drainer_.db, "SELECT 1 FROM outbox WHERE event_id = ?");
    for (const auto& entry : std::filesystem::directory_iterator(file_.parent_path(), error)) {
        const std::string name = entry.path().filename().string();
        if (!name.starts_with(prefix) || name.ends_with("-lock") || entry.path() == handOverPath_) {
            continue;
        }
        std::ifstream in(entry.path(), std::ios::binary);
        std::string line;
        while (std::getline(in, line) && !in.eof()) {
            const auto event = ParseHandOverLine(line);
            if (!event) {
                continue;
            }
            sqlite3_reset(held.get());
            sqlite3_bind_text(held.get(), 1, event->eventId.c_str(), -1, SQLITE_TRANSIENT);
            waiting += sqlite3_step(held.get()) == SQLITE_ROW ? 0 : 1;
        }
    }
    return waiting;
}

}  // namespace shoal::android
