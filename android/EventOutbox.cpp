#include "android/EventOutbox.h"

#include <sqlite3.h>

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

EventOutbox::EventOutbox(std::filesystem::path file) : file_(std::move(file)) {
    std::error_code ignored;
    std::filesystem::create_directories(file_.parent_path(), ignored);
    try {
        Open();
    } catch (const SqliteError& error) {
        if (!error.DamagedFile()) {
            throw;
        }
        Close();
        auto aside = file_;
        aside += ".corrupt";
        LogNative(kOrigin, "outbox file is damaged (" + std::string(error.what()) + "); moved to " +
                               aside.string() + " and starting empty");
        std::filesystem::rename(file_, aside);
        Open();
    }
}

EventOutbox::~EventOutbox() {
    Close();
}

namespace {

constexpr int kCheckpointPages = 1000;  // SQLite's own automatic threshold

sqlite3* OpenConnection(const std::filesystem::path& file) {
    sqlite3* db = nullptr;
    if (sqlite3_open_v2(file.c_str(), &db, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr) !=
        SQLITE_OK) {
        SqliteError error(db, "opening " + file.string());
        sqlite3_close_v2(db);
        throw error;
    }
    sqlite3_busy_timeout(db, 2000);
    return db;
}

int CountWalPages(void* pages, sqlite3*, const char*, int count) {
    static_cast<std::atomic<int>*>(pages)->store(count, std::memory_order_relaxed);
    return SQLITE_OK;
}

}  // namespace

void EventOutbox::Open() {
    appender_.db = OpenConnection(file_);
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
    // Replaces the automatic checkpoint on this connection: it only counts the log's length.
    sqlite3_wal_hook(appender_.db, &CountWalPages, &walPages_);
    drainer_.db = OpenConnection(file_);
    Execute(drainer_.db, "PRAGMA synchronous=NORMAL");
}

void EventOutbox::Close() {
    for (Connection* connection : {&drainer_, &appender_}) {
        sqlite3_close_v2(connection->db);
        connection->db = nullptr;
    }
}

void EventOutbox::Add(const engine::net::BackendEvent& event) {
    const std::string payload = engine::net::EncodeEvent(event);
    std::lock_guard lock(appender_.mutex);
    sqlite3* db = appender_.db;
    auto insert = Prepare(db, "INSERT OR IGNORE INTO outbox (event_id, payload) VALUES (?, ?)");
    sqlite3_bind_text(insert.get(), 1, event.eventId.c_str(), -1, SQLITE_TRANSIENT);
    sqlite3_bind_text(insert.get(), 2, payload.c_str(), static_cast<int>(payload.size()),
                      SQLITE_TRANSIENT);
    StepToEnd(db, insert.get());
}

EventOutbox::Batch EventOutbox::Oldest(std::size_t limit) {
    std::lock_guard lock(drainer_.mutex);
    sqlite3* db = drainer_.db;
    auto select = Prepare(db, "SELECT sequence, payload FROM outbox ORDER BY sequence LIMIT ?");
    sqlite3_bind_int64(select.get(), 1, static_cast<sqlite3_int64>(limit));
    Batch batch;
    int step = SQLITE_ROW;
    while ((step = sqlite3_step(select.get())) == SQLITE_ROW) {
        batch.lastSequence = sqlite3_column_int64(select.get(), 0);
        try {
            batch.events.push_back(engine::net::DecodeEvent(ColumnText(select.get(), 1)));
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

void EventOutbox::RemoveThrough(std::int64_t lastSequence) {
    std::lock_guard lock(drainer_.mutex);
    auto remove = Prepare(drainer_.db, "DELETE FROM outbox WHERE sequence <= ?");
    sqlite3_bind_int64(remove.get(), 1, lastSequence);
    StepToEnd(drainer_.db, remove.get());
}

void EventOutbox::CheckpointWhenLarge() {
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

std::size_t EventOutbox::Count() {
    std::lock_guard lock(drainer_.mutex);
    auto count = Prepare(drainer_.db, "SELECT COUNT(*) FROM outbox");
    if (sqlite3_step(count.get()) != SQLITE_ROW) {
        throw SqliteError(drainer_.db, "counting the outbox");
    }
    return static_cast<std::size_t>(sqlite3_column_int64(count.get(), 0));
}

}  // namespace shoal::android
