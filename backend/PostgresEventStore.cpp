/*
 * Keeps events in one PostgreSQL table, one row for each event id. Store checks the texts and
 * inserts a batch in one transaction, while Latest and NewestOfDevice turn rows back into events
 * through AllEvents and EventAt. Writing and reading meet in the column order of kColumns: values
 * are bound in that order and read back by index. Every query borrows its connection from the
 * shared PostgresDatabase.
 */
#include "backend/PostgresEventStore.h"

#include <algorithm>

namespace shoal::backend {
namespace {

// A column added here also needs kColumnCount raised, a value in Store and a read in EventAt, each
// at the same place. `position` is left out because the database generates it and refuses a value
// given for it.
constexpr const char* kColumns =
    "event_id, game_id, event_name, level, stage, context, app_version, device, device_id, "
    "device_idfa, device_os, fps, source, campaign, client_time_ms, received_at_ms";
// InsertRows numbers its placeholders by this count, so it must equal both the names above and the
// values Store appends for a row.
constexpr std::size_t kColumnCount = 16;

StoredEvent EventAt(const PostgresRows& rows, int row) {
    StoredEvent s;
    s.event.eventId = rows.Text(row, 0);
    s.event.gameId = rows.Text(row, 1);
    s.event.eventName = rows.Text(row, 2);
    // The column is a 32-bit INTEGER, so narrowing the 64-bit result loses nothing.
    s.event.level = static_cast<std::int32_t>(rows.Integer(row, 3));
    s.event.stage = static_cast<std::int32_t>(rows.Integer(row, 4));
    s.event.context = rows.Text(row, 5);
    s.event.appVersion = rows.Text(row, 6);
    s.event.device = rows.Text(row, 7);
    s.event.deviceId = rows.Text(row, 8);
    s.event.deviceIdfa = rows.Text(row, 9);
    s.event.deviceOs = rows.Text(row, 10);
    s.event.fps = rows.Text(row, 11);
    s.event.source = rows.Text(row, 12);
    s.event.campaign = rows.Text(row, 13);
    s.event.clientTimeMs = rows.Integer(row, 14);
    s.receivedAtMs = rows.Integer(row, 15);
    return s;
}

std::vector<StoredEvent> AllEvents(const PostgresRows& rows) {
    std::vector<StoredEvent> events;
    events.reserve(static_cast<std::size_t>(rows.Count()));
    for (int row = 0; row < rows.Count(); ++row) {
        events.push_back(EventAt(rows, row));
    }
    return events;
}

void CheckStorable(const engine::net::BackendEvent& e) {
    // The first entry spells out std::pair because the list's type is deduced from it; the bare
    // braces after it take that type. Numbers are not listed, as they cannot hold a NUL.
    for (const auto& [text, field] : {std::pair{&e.eventId, "event_id"},
                                      {&e.gameId, "game_id"},
                                      {&e.eventName, "event_name"},
                                      {&e.context, "context"},
                                      {&e.appVersion, "app_version"},
                                      {&e.device, "device"},
                                      {&e.deviceId, "device_id"},
                                      {&e.deviceIdfa, "device_idfa"},
                                      {&e.deviceOs, "device_os"},
                                      {&e.fps, "fps"},
                                      {&e.source, "source"},
                                      {&e.campaign, "campaign"}}) {
        CheckStorableText(*text, field);
    }
}

}  // namespace

// The primary key on event_id is what lets Store pass over an event sent twice. `position` can
// have gaps, since a skipped duplicate or a rollback also uses up a number, so it gives an order
// and not a count. The first index serves Latest, the second NewestOfDevice.
PostgresEventStore::PostgresEventStore(PostgresDatabase& database) : database_(database) {
    // `position` orders arrivals across every backend, as SQLite's rowid does for one.
    database_.CreateSchema(
        "CREATE TABLE IF NOT EXISTS events ("
        " position BIGINT GENERATED ALWAYS AS IDENTITY, event_id TEXT PRIMARY KEY,"
        " game_id TEXT NOT NULL, event_name TEXT NOT NULL, level INTEGER NOT NULL,"
        " stage INTEGER NOT NULL, context TEXT NOT NULL, app_version TEXT NOT NULL,"
        " device TEXT NOT NULL, device_id TEXT NOT NULL, device_idfa TEXT NOT NULL,"
        " device_os TEXT NOT NULL, fps TEXT NOT NULL, source TEXT NOT NULL,"
        " campaign TEXT NOT NULL, client_time_ms BIGINT NOT NULL,"
        " received_at_ms BIGINT NOT NULL);"
        "CREATE INDEX IF NOT EXISTS events_by_position ON events (position);"
        "CREATE INDEX IF NOT EXISTS events_by_device ON events (device_id, client_time_ms)");
}

std::size_t PostgresEventStore::Store(const std::vector<engine::net::BackendEvent>& events,
                                      std::int64_t receivedAtMs) {
    // Runs before a connection is borrowed: one text with a NUL refuses the whole batch, with
    // nothing written.
    std::for_each(events.begin(), events.end(), CheckStorable);
    return database_.With([&](PostgresConnection& connection) {
        // Starts at 0 again when With repeats the work. If the connection drops after the commit
        // took hold, the second run finds the rows in place and reports 0 for them.
        std::size_t added = 0;
        // Above 4095 events InsertRows needs several statements; the transaction makes a failure
        // in a later one undo the earlier ones. An empty batch inserts nothing and returns 0.
        connection.InTransaction([&] {
            // Three events of which one is already stored, or repeats another in the batch, give
            // 2.
            added = connection.InsertRows(
                std::string("events (") + kColumns + ")", "ON CONFLICT (event_id) DO NOTHING",
                kColumnCount, events.size(),
                [&](std::size_t row, std::vector<PostgresValue>& values) {
                    const auto& e = events[row];
                    // The order is that of kColumns. Texts are bound as views into `events`, which
                    // outlives the call; level and stage are widened because a PostgresValue holds
                    // 64-bit integers.
                    values.insert(values.end(),
                                  {e.eventId, e.gameId, e.eventName, std::int64_t{e.level},
                                   std::int64_t{e.stage}, e.context, e.appVersion, e.device,
                                   e.deviceId, e.deviceIdfa, e.deviceOs, e.fps, e.source,
                                   e.campaign, e.clientTimeMs, receivedAtMs});
                });
        });
        return added;
    });
}

std::vector<StoredEvent> PostgresEventStore::Latest(std::size_t limit) {
    // The inner query picks the newest rows and the outer one turns them round: with positions 1
    // to 5 and a limit of 2 it picks 5 and 4 and returns 4, 5.
    const std::string sql = std::string("SELECT ") + kColumns +
                            " FROM (SELECT * FROM events ORDER BY position DESC LIMIT $1) latest"
                            " ORDER BY position";
    return database_.With([&](PostgresConnection& connection) {
        return AllEvents(connection.Run(sql, {static_cast<std::int64_t>(limit)}));
    });
}

std::vector<StoredEvent> PostgresEventStore::NewestOfDevice(std::string_view deviceId,
                                                            std::size_t limit) {
    // Newest first by the device's own clock, unlike Latest, which goes by arrival and ends with
    // the newest. Among equal client times the later arrival comes first.
    const std::string sql = std::string("SELECT ") + kColumns +
                            " FROM events WHERE device_id = $1"
                            " ORDER BY client_time_ms DESC, position DESC LIMIT $2";
    return database_.With([&](PostgresConnection& connection) {
        return AllEvents(connection.Run(sql, {deviceId, static_cast<std::int64_t>(limit)}));
    });
}

std::vector<std::string> PostgresEventStore::Devices() {
    return database_.DevicesIn("events");
}

std::size_t PostgresEventStore::Count() {
    return database_.RowsIn("events");
}

}  // namespace shoal::backend
