/*
 * Keeps events in one SQLite table whose primary key is the event id. The constructor opens the
 * file and creates the table where it is absent; after that the calls share the one connection and
 * take the same mutex, so they run one at a time. Writing and reading both build their SQL from
 * one column list, and the numbered binds and reads must follow its order. A failing SQLite call
 * is turned into a std::runtime_error that carries SQLite's own message.
 */
#include "backend/EventStore.h"

#include <sqlite3.h>

#include <memory>
#include <stdexcept>
#include <string>

namespace shoal::backend {
namespace {

// SQLite keeps the message of the latest call on the connection, so this must run right after the
// failure, before another call replaces the text.
[[noreturn]] void Fail(sqlite3* db, const std::string& what) {
    throw std::runtime_error(what + ": " + (db ? sqlite3_errmsg(db) : "out of memory"));
}

// Ends the statement on every way out of a scope, a thrown error included.
struct StatementDeleter {
    void operator()(sqlite3_stmt* statement) const { sqlite3_finalize(statement); }
};
using Statement = std::unique_ptr<sqlite3_stmt, StatementDeleter>;

Statement Prepare(sqlite3* db, const char* sql) {
    sqlite3_stmt* statement = nullptr;
    // The length of -1 makes SQLite read the text up to its terminating zero. A failed prepare
    // leaves the pointer null, so there is nothing to finalize before throwing.
    if (sqlite3_prepare_v2(db, sql, -1, &statement, nullptr) != SQLITE_OK) {
        Fail(db, "preparing an event-store statement");
    }
    return Statement(statement);
}

void Execute(sqlite3* db, const char* sql) {
    if (sqlite3_exec(db, sql, nullptr, nullptr, nullptr) != SQLITE_OK) {
        Fail(db, "updating the event store");
    }
}

// Bind indexes start at 1. SQLITE_TRANSIENT has SQLite copy the text before returning, so the
// string need not outlive the call. An empty string is bound as an empty text, not as NULL, which
// the table's columns would refuse.
void BindText(sqlite3_stmt* statement, int index, const std::string& text) {
    sqlite3_bind_text(statement, index, text.data(), static_cast<int>(text.size()),
                      SQLITE_TRANSIENT);
}

std::string ColumnText(sqlite3_stmt* statement, int column) {
    const auto* text = sqlite3_column_text(statement, column);
    // The byte count is asked after the text, since fetching the text may convert the value; using
    // it also keeps any zero byte inside. NULL reads as an empty string.
    return text ? std::string(reinterpret_cast<const char*>(text),
                              static_cast<std::size_t>(sqlite3_column_bytes(statement, column)))
                : std::string();
}

// The order is a contract: these 15 columns are parameters 1 to 15 in Store and columns 0 to 14 in
// Latest. The arrival time is appended by both as the last one.
constexpr const char* kColumns =
    "event_id, game_id, event_name, level, stage, context, app_version, device, device_id, "
    "device_idfa, device_os, fps, source, campaign, client_time_ms";

}  // namespace

EventStore::EventStore(const std::filesystem::path& file) {
    if (sqlite3_open_v2(file.c_str(), &db_, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr) !=
        SQLITE_OK) {
        // The message belongs to the connection, so it is copied before the close. A failed open
        // usually still leaves a handle that has to be closed.
        std::string message = "opening " + file.string() + ": " + sqlite3_errmsg(db_);
        sqlite3_close_v2(db_);
        throw std::runtime_error(message);
    }
    // Another connection may hold the file's lock; SQLite retries for up to 2000 ms before a call
    // fails as busy.
    sqlite3_busy_timeout(db_, 2000);
    try {
        // With a write-ahead log, readers on other connections can go on while one connection
        // writes.
        Execute(db_, "PRAGMA journal_mode=WAL");
        Execute(db_,
                "CREATE TABLE IF NOT EXISTS events ("
                " event_id TEXT PRIMARY KEY, game_id TEXT NOT NULL, event_name TEXT NOT NULL,"
                " level INTEGER NOT NULL, stage INTEGER NOT NULL, context TEXT NOT NULL,"
                " app_version TEXT NOT NULL, device TEXT NOT NULL, device_id TEXT NOT NULL,"
                " device_idfa TEXT NOT NULL, device_os TEXT NOT NULL, fps TEXT NOT NULL,"
                " source TEXT NOT NULL, campaign TEXT NOT NULL, client_time_ms INTEGER NOT NULL,"
                " received_at_ms INTEGER NOT NULL)");
    } catch (...) {
        // A constructor that throws gets no destructor call, so the connection is closed here.
        sqlite3_close_v2(db_);
        throw;
    }
}

EventStore::~EventStore() {
    sqlite3_close_v2(db_);
}

std::size_t EventStore::Store(const std::vector<engine::net::BackendEvent>& events,
                              std::int64_t receivedAtMs) {
    std::lock_guard lock(mutex_);
    const std::string sql = std::string("INSERT OR IGNORE INTO events (") + kColumns +
                            ", received_at_ms) VALUES (?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?)";
    auto insert = Prepare(db_, sql.c_str());
    // Begun outside the try block: if this fails there is no transaction to roll back.
    Execute(db_, "BEGIN");
    std::size_t added = 0;
    try {
        for (const auto& e : events) {
            // A statement that has been stepped takes no new bindings until it is reset. On the
            // first pass this does nothing.
            sqlite3_reset(insert.get());
            BindText(insert.get(), 1, e.eventId);
            BindText(insert.get(), 2, e.gameId);
            BindText(insert.get(), 3, e.eventName);
            sqlite3_bind_int(insert.get(), 4, e.level);
            sqlite3_bind_int(insert.get(), 5, e.stage);
            BindText(insert.get(), 6, e.context);
            BindText(insert.get(), 7, e.appVersion);
            BindText(insert.get(), 8, e.device);
            BindText(insert.get(), 9, e.deviceId);
            BindText(insert.get(), 10, e.deviceIdfa);
            BindText(insert.get(), 11, e.deviceOs);
            BindText(insert.get(), 12, e.fps);
            BindText(insert.get(), 13, e.source);
            BindText(insert.get(), 14, e.campaign);
            sqlite3_bind_int64(insert.get(), 15, e.clientTimeMs);
            sqlite3_bind_int64(insert.get(), 16, receivedAtMs);
            if (sqlite3_step(insert.get()) != SQLITE_DONE) {
                Fail(db_, "storing an event");
            }
            // The change count is 1 for a new row and 0 for one ignored because its id exists:
            // three events with one already stored give 1 + 0 + 1 = 2.
            added += static_cast<std::size_t>(sqlite3_changes(db_));
        }
        Execute(db_, "COMMIT");
    } catch (...) {
        // Called directly, not through Execute, so that a failing rollback cannot throw and hide
        // the first error.
        sqlite3_exec(db_, "ROLLBACK", nullptr, nullptr, nullptr);
        throw;
    }
    return added;
}

// The inner query takes the newest rows by rowid and the outer one turns them round: of rowids 1
// to 5 with a limit of 2 it picks 5 and 4, then returns 4 and 5. The rowid needs its alias because
// * does not include it.
std::vector<StoredEvent> EventStore::Latest(std::size_t limit) {
    std::lock_guard lock(mutex_);
    const std::string sql = std::string("SELECT ") + kColumns +
                            ", received_at_ms FROM (SELECT rowid AS position, * FROM events"
                            " ORDER BY rowid DESC LIMIT ?) ORDER BY position";
    auto select = Prepare(db_, sql.c_str());
    sqlite3_bind_int64(select.get(), 1, static_cast<sqlite3_int64>(limit));
    std::vector<StoredEvent> stored;
    int step = SQLITE_ROW;
    while ((step = sqlite3_step(select.get())) == SQLITE_ROW) {
        sqlite3_stmt* row = select.get();
        StoredEvent s;
        // Result columns count from 0, one less than the parameter that stored the same value.
        s.event.eventId = ColumnText(row, 0);
        s.event.gameId = ColumnText(row, 1);
        s.event.eventName = ColumnText(row, 2);
        s.event.level = sqlite3_column_int(row, 3);
        s.event.stage = sqlite3_column_int(row, 4);
        s.event.context = ColumnText(row, 5);
        s.event.appVersion = ColumnText(row, 6);
        s.event.device = ColumnText(row, 7);
        s.event.deviceId = ColumnText(row, 8);
        s.event.deviceIdfa = ColumnText(row, 9);
        s.event.deviceOs = ColumnText(row, 10);
        s.event.fps = ColumnText(row, 11);
        s.event.source = ColumnText(row, 12);
        s.event.campaign = ColumnText(row, 13);
        s.event.clientTimeMs = sqlite3_column_int64(row, 14);
        s.receivedAtMs = sqlite3_column_int64(row, 15);
        stored.push_back(std::move(s));
    }
    // The loop ends on an error as well as on the last row; without this check a partial list
    // would pass for a whole one.
    if (step != SQLITE_DONE) {
        Fail(db_, "listing events");
    }
    return stored;
}

std::size_t EventStore::Count() {
    std::lock_guard lock(mutex_);
    auto count = Prepare(db_, "SELECT COUNT(*) FROM events");
    // A count gives one row even for an empty table, so anything else is an error.
    if (sqlite3_step(count.get()) != SQLITE_ROW) {
        Fail(db_, "counting events");
    }
    return static_cast<std::size_t>(sqlite3_column_int64(count.get(), 0));
}

}  // namespace shoal::backend
