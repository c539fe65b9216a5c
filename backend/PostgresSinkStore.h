#pragma once

#include "backend/PostgresDatabase.h"
#include "backend/SinkStore.h"

namespace shoal::backend {

// The sink records in a PostgreSQL database that any number of backends share, kept once per
// sink and record id.
class PostgresSinkStore final : public SinkStore {
  public:
    // Creates the table unless it exists. Throws std::runtime_error when that fails.
    explicit PostgresSinkStore(PostgresDatabase& database);

    SinkStoreResult Store(std::string_view sink, const std::vector<SinkRecord>& records,
                          std::int64_t receivedAtMs) override;
    std::vector<StoredSinkRecord> Newest(std::string_view deviceId, std::string_view sink,
                                         std::size_t limit) override;
    std::vector<std::string> Devices() override;
    std::size_t Count() override;

  private:
    PostgresDatabase& database_;
};

}  // namespace shoal::backend
