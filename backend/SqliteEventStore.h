#pragma once

#include <filesystem>
#include <mutex>

#include "backend/EventStore.h"
#include "backend/StoreDatabase.h"

namespace shoal::backend {

// The events in an SQLite file: one developer's backend.
class SqliteEventStore final : public EventStore {
  public:
    // Throws std::runtime_error when the file cannot be opened or created.
    explicit SqliteEventStore(const std::filesystem::path& file);

    std::size_t Store(const std::vector<engine::net::BackendEvent>& events,
                      std::int64_t receivedAtMs) override;
    std::vector<StoredEvent> Latest(std::size_t limit) override;
    std::vector<StoredEvent> NewestOfDevice(std::string_view deviceId, std::size_t limit) override;
    std::vector<std::string> Devices() override;
    std::size_t Count() override;

  private:
    std::mutex mutex_;
    StoreDatabase db_;
};

}  // namespace shoal::backend
