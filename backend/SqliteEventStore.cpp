/*
 * Keeps backend events in an SQLite table whose primary key is the event id, so an event sent
 * again is ignored. Store writes a batch through one prepared statement inside a transaction; the
 * read methods build a select over the same column list and turn its rows into StoredEvent values
 * through AllRows and EventAt. SQLite's implicit rowid stands for the order of arrival. Each
 * public method holds mutex_ for its whole run, and as that mutex is not recursive, none of them
 * may call another.
 */
#include "backend/SqliteEventStore.h"

#include <string>

namespace shoal::backend {
namespace {

// One list for both the insert and the selects. Its order fixes the bind positions in Store (1 to
// 16) and the read indexes in EventAt (0 to 15), so a new column has to be added in all three
// places, along with a placeholder and the table definition.
constexpr const char* kColumns =
    "event_id, game_id, event_name, level, stage, context, app_version, device, device_id, "
    "device_idfa, device_os, fps, source, campaign, client_time_ms, received_at_ms";

// The row of a statement that selects kColumns.
StoredEvent EventAt(const engine::SqliteStatement& row) {
    StoredEvent s;
    s.event.eventId = row.Text(0);
    s.event.gameId = row.Text(1);
    s.event.eventName = row.Text(2);
    s.event.level = static_cast<std::int32_t>(row.Integer(3));
    s.event.stage = static_cast<std::int32_t>(row.Integer(4));
    s.event.context = row.Text(5);
    s.event.appVersion = row.Text(6);
    s.event.device = row.Text(7);
    s.event.deviceId = row.Text(8);
    s.event.deviceIdfa = row.Text(9);
    s.event.deviceOs = row.Text(10);
    s.event.fps = row.Text(11);
    s.event.source = row.Text(12);
    s.event.campaign = row.Text(13);
    s.event.clientTimeMs = row.Integer(14);
    s.receivedAtMs = row.Integer(15);
    return s;
}

// Steps the statement to its end, so its parameters must be bound beforehand. No matching rows
// give an empty vector.
std::vector<StoredEvent> AllRows(engine::SqliteStatement& select) {
    std::vector<StoredEvent> stored;
    while (select.Step()) {
        stored.push_back(EventAt(select));
    }
    return stored;
}

}  // namespace

SqliteEventStore::SqliteEventStore(const std::filesystem::path& file) : db_(file) {
    db_.Connection().Execute(
        "CREATE TABLE IF NOT EXISTS events ("
        " event_id TEXT PRIMARY KEY, game_id TEXT NOT NULL, event_name TEXT NOT NULL,"
        " level INTEGER NOT NULL, stage INTEGER NOT NULL, context TEXT NOT NULL,"
        " app_version TEXT NOT NULL, device TEXT NOT NULL, device_id TEXT NOT NULL,"
        " device_idfa TEXT NOT NULL, device_os TEXT NOT NULL, fps TEXT NOT NULL,"
        " source TEXT NOT NULL, campaign TEXT NOT NULL, client_time_ms INTEGER NOT NULL,"
        " received_at_ms INTEGER NOT NULL);"
        "CREATE INDEX IF NOT EXISTS events_by_device ON events (device_id, client_time_ms)");
}

std::size_t SqliteEventStore::Store(const std::vector<engine::net::BackendEvent>& events,
                                    std::int64_t receivedAtMs) {
    std::lock_guard lock(mutex_);
    // OR IGNORE skips a row whose event_id is already stored instead of failing the batch, and the
    // earlier row stays unchanged.
    const std::string sql = std::string("INSERT OR IGNORE INTO events (") + kColumns +
                            ") VALUES (?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?)";
    engine::SqliteStatement insert(db_.Connection(), sql.c_str());
    std::size_t added = 0;
    db_.InTransaction([&] {
        for (const auto& e : events) {
            // The statement is prepared once and reused; SQLite refuses new bindings on a
            // statement that has been stepped until it is reset.
            insert.Reset();
            insert.Bind(1, e.eventId);
            insert.Bind(2, e.gameId);
            insert.Bind(3, e.eventName);
            insert.Bind(4, std::int64_t{e.level});
            insert.Bind(5, std::int64_t{e.stage});
            insert.Bind(6, e.context);
            insert.Bind(7, e.appVersion);
            insert.Bind(8, e.device);
            insert.Bind(9, e.deviceId);
            insert.Bind(10, e.deviceIdfa);
            insert.Bind(11, e.deviceOs);
            insert.Bind(12, e.fps);
            insert.Bind(13, e.source);
            insert.Bind(14, e.campaign);
            insert.Bind(15, e.clientTimeMs);
            insert.Bind(16, receivedAtMs);
            insert.Run();
            // Has to be read right after the insert it belongs to: it adds 1 for a new row and 0
            // for an ignored one, so the total leaves out repeats.
            added += static_cast<std::size_t>(db_.Changes());
        }
    });
    return added;
}

std::vector<StoredEvent> SqliteEventStore::Latest(std::size_t limit) {
    std::lock_guard lock(mutex_);
    // The inner select takes the newest rows, and the outer one turns them back into order of
    // arrival: with rowids 1 to 5 and a limit of 2 it picks 5 and 4 and returns 4, then 5. The
    // rowid gets the name position so that the outer query can sort by it.
    const std::string sql = std::string("SELECT ") + kColumns +
                            " FROM (SELECT rowid AS position, * FROM events"
                            " ORDER BY rowid DESC LIMIT ?) ORDER BY position";
    engine::SqliteStatement select(db_.Connection(), sql.c_str());
    select.Bind(1, static_cast<std::int64_t>(limit));
    return AllRows(select);
}

std::vector<StoredEvent> SqliteEventStore::NewestOfDevice(std::string_view deviceId,
                                                          std::size_t limit) {
    std::lock_guard lock(mutex_);
    // Unlike Latest, this returns the newest first, by the client's clock; events with the same
    // client time fall back to the later arrival first. The index on device_id and client_time_ms
    // serves both the filter and the main sort.
    const std::string sql = std::string("SELECT ") + kColumns +
                            " FROM events WHERE device_id = ?"
                            " ORDER BY client_time_ms DESC, rowid DESC LIMIT ?";
    engine::SqliteStatement select(db_.Connection(), sql.c_str());
    select.Bind(1, deviceId);
    select.Bind(2, static_cast<std::int64_t>(limit));
    return AllRows(select);
}

std::vector<std::string> SqliteEventStore::Devices() {
    std::lock_guard lock(mutex_);
    return db_.Texts("SELECT DISTINCT device_id FROM events ORDER BY device_id");
}

std::size_t SqliteEventStore::Count() {
    std::lock_guard lock(mutex_);
    // The count comes back as text and is parsed. An aggregate without GROUP BY yields exactly one
    // row even for an empty table, so at(0) finds "0" there.
    return std::stoul(db_.Texts("SELECT COUNT(*) FROM events").at(0));
}

}  // namespace shoal::backend
