/*
 * Keeps sink records in an SQLite file, one row per pair of sink and record id. Store inserts a
 * batch in one transaction and sorts each record into stored or duplicate by whether its insert
 * changed the table; Newest reads one installation's rows back. The implicit rowid serves as the
 * order of arrival, so the table needs no column for it. All public methods take the same
 * non-recursive mutex and therefore must not call each other.
 */
#include "backend/SqliteSinkStore.h"

namespace shoal::backend {

SqliteSinkStore::SqliteSinkStore(const std::filesystem::path& file) : db_(file) {
    db_.Connection().Execute(
        "CREATE TABLE IF NOT EXISTS sink_records ("
        " sink TEXT NOT NULL, record_id TEXT NOT NULL, device_id TEXT NOT NULL,"
        " time_ms INTEGER NOT NULL, name TEXT NOT NULL, payload TEXT NOT NULL,"
        " received_at_ms INTEGER NOT NULL, PRIMARY KEY (sink, record_id));"
        "CREATE INDEX IF NOT EXISTS sink_records_by_device ON sink_records (device_id, time_ms)");
}

SinkStoreResult SqliteSinkStore::Store(std::string_view sink,
                                       const std::vector<SinkRecord>& records,
                                       std::int64_t receivedAtMs) {
    std::lock_guard lock(mutex_);
    engine::SqliteStatement insert(
        db_.Connection(),
        "INSERT OR IGNORE INTO sink_records (sink, record_id, device_id, time_ms, name, payload,"
        " received_at_ms) VALUES (?,?,?,?,?,?,?)");
    SinkStoreResult result;
    // One transaction around the loop means that a failure part way leaves none of the batch
    // behind.
    db_.InTransaction([&] {
        for (const auto& record : records) {
            insert.Reset();
            insert.Bind(1, sink);
            insert.Bind(2, record.recordId);
            insert.Bind(3, record.deviceId);
            insert.Bind(4, record.timeMs);
            insert.Bind(5, record.name);
            insert.Bind(6, record.payload);
            insert.Bind(7, receivedAtMs);
            // The change count read next belongs to this insert alone. For a batch with record ids
            // a, b, a and an empty table, the third insert is ignored, giving stored 2 and
            // duplicates 1.
            insert.Run();
            (db_.Changes() > 0 ? result.stored : result.duplicates) += 1;
        }
    });
    return result;
}

std::vector<StoredSinkRecord> SqliteSinkStore::Newest(std::string_view deviceId,
                                                      std::string_view sink, std::size_t limit) {
    std::lock_guard lock(mutex_);
    // The numbered parameters let ?2 appear twice while being bound once; an empty sink makes its
    // first test true for every row, so all sinks are returned. Equal times are settled by rowid,
    // the later arrival first.
    engine::SqliteStatement select(
        db_.Connection(),
        "SELECT sink, record_id, device_id, time_ms, name, payload, received_at_ms"
        " FROM sink_records WHERE device_id = ?1 AND (?2 = '' OR sink = ?2)"
        " ORDER BY time_ms DESC, rowid DESC LIMIT ?3");
    select.Bind(1, deviceId);
    select.Bind(2, sink);
    select.Bind(3, static_cast<std::int64_t>(limit));
    std::vector<StoredSinkRecord> found;
    while (select.Step()) {
        StoredSinkRecord stored;
        // Read indexes start at 0, unlike the bind positions above, and follow the order of the
        // select list.
        stored.sink = select.Text(0);
        stored.record.recordId = select.Text(1);
        stored.record.deviceId = select.Text(2);
        stored.record.timeMs = select.Integer(3);
        stored.record.name = select.Text(4);
        stored.record.payload = select.Text(5);
        stored.receivedAtMs = select.Integer(6);
        found.push_back(std::move(stored));
    }
    return found;
}

std::vector<std::string> SqliteSinkStore::Devices() {
    std::lock_guard lock(mutex_);
    return db_.Texts("SELECT DISTINCT device_id FROM sink_records ORDER BY device_id");
}

std::size_t SqliteSinkStore::Count() {
    std::lock_guard lock(mutex_);
    // COUNT(*) gives one row even when the table is empty, so at(0) has an element to parse.
    return std::stoul(db_.Texts("SELECT COUNT(*) FROM sink_records").at(0));
}

}  // namespace shoal::backend
