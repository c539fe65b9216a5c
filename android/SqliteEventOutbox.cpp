#include "android/SqliteEventOutbox.h"

#include <sqlite3.h>

#include <cstdint>
#include <memory>
#include <stdexcept>
#include <string>
#include <system_error>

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

}  // namespace

SqliteEventOutbox::SqliteEventOutbox(std::filesystem::path file,
                                     std::chrono::milliseconds fileRetryInterval)
    : file_(std::move(file)), fileRetryInterval_(fileRetryInterval) {
    try {
        OpenFile();
    } catch (const std::exception& error) {
        Close();
        // A full disk, a read-only data folder or a folder in the file's place: the game goes on,
        // and so do its events, until the file can be used.
        LogNative(kOrigin, "outbox file " + file_.string() + " cannot be used (" + error.what() +
                               "); keeping events in memory and trying the file again later");
        Open(MemoryName(), SQLITE_OPEN_URI | SQLITE_OPEN_MEMORY);
        inMemory_ = true;
        nextFileAttempt_ = std::chrono::steady_clock::now() + fileRetryInterval_;
    }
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
        return;
    }
    sqlite3_close_v2(memoryAppender);
    sqlite3_close_v2(memoryDrainer);
    inMemory_ = false;
}

SqliteEventOutbox::~SqliteEventOutbox() {
    Close();
}

namespace {

constexpr int kCheckpointPages = 1000;  // SQLite's own automatic threshold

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
    // WAL with NORMAL sync makes each commit reach the operating system before Add returns, which
    // is what survives the process dying; it skips the fsync per event that the frame loop could
    // not afford.
    Execute(appender_.db, "PRAGMA journal_mode=WAL");
    Execute(appender_.db, "PRAGMA synchronous=NORMAL");
    Execute(appender_.db,
            "CREATE TABLE IF NOT EXISTS outbox ("
            " sequence INTEGER PRIMARY KEY AUTOINCREMENT,"
            " event_id TEXT NOT NULL UNIQUE,"
            " payload TEXT NOT NULL)");
    CheckLayout(appender_.db);
    // Replaces the automatic checkpoint on this connection: it only counts the log's length.
    sqlite3_wal_hook(appender_.db, &CountWalPages, &walPages_);
    drainer_.db = OpenConnection(name, extraFlags);
    Execute(drainer_.db, "PRAGMA synchronous=NORMAL");
}

void SqliteEventOutbox::Close() {
    for (Connection* connection : {&drainer_, &appender_}) {
        sqlite3_close_v2(connection->db);
        connection->db = nullptr;
    }
}

void SqliteEventOutbox::Add(const engine::net::BackendEvent& event) {
    const std::string payload = engine::net::EncodeEvent(event);
    std::lock_guard lock(appender_.mutex);
    sqlite3* db = appender_.db;
    auto insert = Prepare(db, "INSERT OR IGNORE INTO outbox (event_id, payload) VALUES (?, ?)");
    sqlite3_bind_text(insert.get(), 1, event.eventId.c_str(), -1, SQLITE_TRANSIENT);
    sqlite3_bind_text(insert.get(), 2, payload.c_str(), static_cast<int>(payload.size()),
                      SQLITE_TRANSIENT);
    StepToEnd(db, insert.get());
}

SqliteEventOutbox::Batch SqliteEventOutbox::Oldest(std::size_t limit, std::size_t maxBytes) {
    std::lock_guard lock(drainer_.mutex);
    sqlite3* db = drainer_.db;
    auto select = Prepare(db,
                          "SELECT sequence, length(CAST(payload AS BLOB)), payload FROM outbox "
                          "ORDER BY sequence LIMIT ?");
    sqlite3_bind_int64(select.get(), 1, static_cast<sqlite3_int64>(limit));
    Batch batch;
    std::size_t bytes = 0;
    int step = SQLITE_ROW;
    while ((step = sqlite3_step(select.get())) == SQLITE_ROW) {
        bytes += static_cast<std::size_t>(sqlite3_column_int64(select.get(), 1));
        if (batch.lastSequence != 0 && bytes > maxBytes) {
            step = SQLITE_DONE;
            break;
        }
        batch.lastSequence = sqlite3_column_int64(select.get(), 0);
        try {
            batch.events.push_back(engine::net::DecodeEvent(ColumnText(select.get(), 2)));
        } catch (const std::invalid_argument& error) {
            // Unreadable rows could never be delivered; they are dropped with the batch.
            LogNative(kOrigin, "dropping unreadable outbox entry " +
                                   std::to_string(batch.lastSequence) + ": " + error.what());
        }
    }
    if (step != SQLITE_DONE) {
        throw SqliteError(db, "reading the outbox");
    }
    return batch;
}

void SqliteEventOutbox::RemoveThrough(std::int64_t lastSequence) {
    std::lock_guard lock(drainer_.mutex);
    auto remove = Prepare(drainer_.db, "DELETE FROM outbox WHERE sequence <= ?");
    sqlite3_bind_int64(remove.get(), 1, lastSequence);
    StepToEnd(drainer_.db, remove.get());
}

void SqliteEventOutbox::CheckpointWhenLarge() {
    if (walPages_.load(std::memory_order_relaxed) < kCheckpointPages) {
        return;
    }
    std::lock_guard lock(drainer_.mutex);
    // Passive: it neither waits for nor holds up the main thread's next Add.
    if (sqlite3_wal_checkpoint_v2(drainer_.db, nullptr, SQLITE_CHECKPOINT_PASSIVE, nullptr,
                                  nullptr) == SQLITE_OK) {
        walPages_.store(0, std::memory_order_relaxed);
    }
}

std::shared_ptr<SqliteEventOutbox> SqliteEventOutbox::InDataFolder(
    const std::filesystem::path& folder) {
    return std::make_shared<SqliteEventOutbox>(folder / kFileName);
}

void SqliteEventOutbox::BetweenBatches() {
    RetryFileWhenDue();
    CheckpointWhenLarge();
}

std::size_t SqliteEventOutbox::Count() {
    std::lock_guard lock(drainer_.mutex);
    auto count = Prepare(drainer_.db, "SELECT COUNT(*) FROM outbox");
    if (sqlite3_step(count.get()) != SQLITE_ROW) {
        throw SqliteError(drainer_.db, "counting the outbox");
    }
    return static_cast<std::size_t>(sqlite3_column_int64(count.get(), 0));
}

}  // namespace shoal::android
