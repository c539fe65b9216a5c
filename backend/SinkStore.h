#pragma once

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <mutex>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "backend/SinkRecords.h"
#include "backend/StoreDatabase.h"

namespace shoal::backend {

struct StoredSinkRecord {
    std::string sink;
    SinkRecord record;
    std::int64_t receivedAtMs = 0;
};

struct SinkStoreResult {
    std::size_t stored = 0;
    std::size_t duplicates = 0;
};

// The sink records, in an SQLite file of their own beside the events. A record id is kept once per
// sink, so a batch sent again after a lost answer changes nothing. Thread-safe.
class SinkStore {
  public:
    // Throws std::runtime_error when the file cannot be opened or created.
    explicit SinkStore(const std::filesystem::path& file);

    SinkStoreResult Store(std::string_view sink, const std::vector<SinkRecord>& records,
                          std::int64_t receivedAtMs);
    // One installation's records, newest first (by the client's time, then by arrival); all sinks
    // when `sink` is empty.
    std::vector<StoredSinkRecord> Newest(std::string_view deviceId, std::string_view sink,
                                         std::size_t limit);
    // Every installation that sent a record, in text order.
    std::vector<std::string> Devices();
    std::size_t Count();

  private:
    std::mutex mutex_;
    StoreDatabase db_;
};

}  // namespace shoal::backend
