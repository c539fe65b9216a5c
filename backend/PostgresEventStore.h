#pragma once

#include "backend/EventStore.h"
#include "backend/PostgresDatabase.h"

namespace shoal::backend {

// The events in a PostgreSQL database that any number of backends share. The event id is the
// primary key, so two backends taking the same batch store it once.
class PostgresEventStore final : public EventStore {
  public:
    // Creates the table unless it exists. Throws std::runtime_error when that fails.
    explicit PostgresEventStore(PostgresDatabase& database);

    std::size_t Store(const std::vector<engine::net::BackendEvent>& events,
                      std::int64_t receivedAtMs) override;
    std::vector<StoredEvent> Latest(std::size_t limit) override;
    std::vector<StoredEvent> NewestOfDevice(std::string_view deviceId, std::size_t limit) override;
    std::vector<std::string> Devices() override;
    std::size_t Count() override;

  private:
    PostgresDatabase& database_;
};

}  // namespace shoal::backend
