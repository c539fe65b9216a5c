#include "backend/PostgresSinkStore.h"

#include <algorithm>

namespace shoal::backend {
namespace {

constexpr std::size_t kColumnCount = 7;
constexpr std::size_t kRowsPerInsert = 5000;

std::string InsertOf(std::size_t rows) {
    std::string sql =
        "INSERT INTO sink_records (sink, record_id, device_id, time_ms, name, payload,"
        " received_at_ms) VALUES ";
    std::size_t value = 1;
    for (std::size_t row = 0; row < rows; ++row) {
        sql += row == 0 ? "(" : ",(";
        for (std::size_t column = 0; column < kColumnCount; ++column) {
            sql += (column == 0 ? "$" : ",$") + std::to_string(value++);
        }
        sql += ")";
    }
    return sql + " ON CONFLICT (sink, record_id) DO NOTHING";
}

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
    CheckStorableText(sink, "sink");
    std::for_each(records.begin(), records.end(), CheckStorable);
    return database_.With([&](PostgresConnection& connection) {
        SinkStoreResult result;
        connection.InTransaction([&] {
            for (std::size_t first = 0; first < records.size(); first += kRowsPerInsert) {
                const std::size_t rows = std::min(kRowsPerInsert, records.size() - first);
                std::vector<PostgresValue> values;
                values.reserve(rows * kColumnCount);
                for (std::size_t i = first; i < first + rows; ++i) {
                    const auto& r = records[i];
                    values.insert(values.end(), {sink, r.recordId, r.deviceId, r.timeMs, r.name,
                                                 r.payload, receivedAtMs});
                }
                result.stored += connection.Run(InsertOf(rows), values).Changed();
            }
        });
        result.duplicates = records.size() - result.stored;
        return result;
    });
}

std::vector<StoredSinkRecord> PostgresSinkStore::Newest(std::string_view deviceId,
                                                        std::string_view sink, std::size_t limit) {
    return database_.With([&](PostgresConnection& connection) {
        const auto rows = connection.Run(
            "SELECT sink, record_id, device_id, time_ms, name, payload, received_at_ms"
            " FROM sink_records WHERE device_id = $1 AND ($2 = '' OR sink = $2)"
            " ORDER BY time_ms DESC, position DESC LIMIT $3",
            {deviceId, sink, static_cast<std::int64_t>(limit)});
        std::vector<StoredSinkRecord> found;
        found.reserve(static_cast<std::size_t>(rows.Count()));
        for (int row = 0; row < rows.Count(); ++row) {
            StoredSinkRecord stored;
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
    return database_.With([](PostgresConnection& connection) {
        return connection
            .Run(
                "SELECT DISTINCT device_id COLLATE \"C\" AS device_id FROM sink_records"
                " ORDER BY device_id")
            .Texts();
    });
}

std::size_t PostgresSinkStore::Count() {
    return database_.With([](PostgresConnection& connection) {
        return static_cast<std::size_t>(
            connection.Run("SELECT COUNT(*) FROM sink_records").Integer(0, 0));
    });
}

}  // namespace shoal::backend
