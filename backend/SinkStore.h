#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "backend/SinkRecords.h"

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

// The sink records. A record id is kept once per sink, so a batch sent again after a lost answer
// changes nothing, whichever backend on the same store takes it. Thread-safe.
class SinkStore {
  public:
    virtual ~SinkStore() = default;

    // Either all records are kept or, when it throws, none. Throws std::invalid_argument for a
    // record the store cannot hold.
    virtual SinkStoreResult Store(std::string_view sink, const std::vector<SinkRecord>& records,
                                  std::int64_t receivedAtMs) = 0;
    // One installation's records, newest first (by the client's time, then by arrival); all
    // sinks when `sink` is empty.
    virtual std::vector<StoredSinkRecord> Newest(std::string_view deviceId, std::string_view sink,
                                                 std::size_t limit) = 0;
    // Every installation that sent a record, in byte order.
    virtual std::vector<std::string> Devices() = 0;
    virtual std::size_t Count() = 0;
};

}  // namespace shoal::backend
