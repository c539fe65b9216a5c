/*
 * Stores sink records in one PostgreSQL table and reads them back by installation. A batch is
 * first checked for text the database cannot hold, then inserted in one transaction, where the
 * primary key on sink and record id drops repeats. Reads order by the client's time and use the
 * identity column position to settle ties by arrival. The column order is repeated in the insert
 * list, the row values, the select list and the read indexes, so a change to one needs the others
 * changed too.
 */
#include "backend/PostgresSinkStore.h"

#include <algorithm>

namespace shoal::backend {
namespace {

// The number of values the row callback in Store appends for each record; it has to match the
// column list given to InsertRows.
constexpr std::size_t kColumns = 7;

void CheckStorable(const SinkRecord& record) {
    CheckStorableText(record.recordId, "record_id");
    CheckStorableText(record.deviceId, "device_id");
    CheckStorableText(record.name, "name");
    CheckStorableText(record.payload, "payload");
}

}  // namespace

PostgresSinkStore::PostgresSinkStore(PostgresDatabase& database) : database_(database) {
    database_.CreateSchema(
        "CREATE TABLE IF NOT EXISTS sink_records ("
        " position BIGINT GENERATED ALWAYS AS IDENTITY, sink TEXT NOT NULL,"
        " record_id TEXT NOT NULL, device_id TEXT NOT NULL, time_ms BIGINT NOT NULL,"
        " name TEXT NOT NULL, payload TEXT NOT NULL, received_at_ms BIGINT NOT NULL,"
        " PRIMARY KEY (sink, record_id));"
        "CREATE INDEX IF NOT EXISTS sink_records_by_device ON sink_records (device_id, time_ms)");
}

SinkStoreResult PostgresSinkStore::Store(std::string_view sink,
                                         const std::vector<SinkRecord>& records,
                                         std::int64_t receivedAtMs) {
    // All checks come before the database is touched, so one unstorable record refuses the whole
    // batch with nothing written.
    CheckStorableText(sink, "sink");
    std::for_each(records.begin(), records.end(), CheckStorable);
    return database_.With([&](PostgresConnection& connection) {
        SinkStoreResult result;
        connection.InTransaction([&] {
            result.stored = connection.InsertRows(
                "sink_records (sink, record_id, device_id, time_ms, name, payload, "
                "received_at_ms)",
                "ON CONFLICT (sink, record_id) DO NOTHING", kColumns, records.size(),
                [&](std::size_t row, std::vector<PostgresValue>& values) {
                    const auto& r = records[row];
                    values.insert(values.end(), {sink, r.recordId, r.deviceId, r.timeMs, r.name,
                                                 r.payload, receivedAtMs});
                });
        });
        // Whatever was not inserted was already there, or appeared earlier in the same batch: 5
        // records of which 3 are new give stored 3 and duplicates 2.
        result.duplicates = records.size() - result.stored;
        return result;
    });
}

std::vector<StoredSinkRecord> PostgresSinkStore::Newest(std::string_view deviceId,
                                                        std::string_view sink, std::size_t limit) {
    return database_.With([&](PostgresConnection& connection) {
        // An empty sink makes the first half of the OR true for every row, which lifts the filter.
        // The id and the sink travel as parameters and never become part of the SQL text.
        const auto rows = connection.Run(
            "SELECT sink, record_id, device_id, time_ms, name, payload, received_at_ms"
            " FROM sink_records WHERE device_id = $1 AND ($2 = '' OR sink = $2)"
            " ORDER BY time_ms DESC, position DESC LIMIT $3",
            {deviceId, sink, static_cast<std::int64_t>(limit)});
        std::vector<StoredSinkRecord> found;
        found.reserve(static_cast<std::size_t>(rows.Count()));
        for (int row = 0; row < rows.Count(); ++row) {
            StoredSinkRecord stored;
            // The indexes follow the select list above: 0 is sink and 6 is received_at_ms.
            stored.sink = rows.Text(row, 0);
            stored.record.recordId = rows.Text(row, 1);
            stored.record.deviceId = rows.Text(row, 2);
            stored.record.timeMs = rows.Integer(row, 3);
            stored.record.name = rows.Text(row, 4);
            stored.record.payload = rows.Text(row, 5);
            stored.receivedAtMs = rows.Integer(row, 6);
            found.push_back(std::move(stored));
        }
        return found;
    });
}

std::vector<std::string> PostgresSinkStore::Devices() {
    return database_.DevicesIn("sink_records");
}

std::size_t PostgresSinkStore::Count() {
    return database_.RowsIn("sink_records");
}

}  // namespace shoal::backend
