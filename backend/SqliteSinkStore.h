#pragma once

#include <filesystem>
#include <mutex>

#include "backend/SinkStore.h"
#include "backend/StoreDatabase.h"

namespace shoal::backend {

// The sink records in an SQLite file of their own beside the events: one developer's backend.
class SqliteSinkStore final : public SinkStore {
  public:
    // Throws std::runtime_error when the file cannot be opened or created.
    explicit SqliteSinkStore(const std::filesystem::path& file);

    SinkStoreResult Store(std::string_view sink, const std::vector<SinkRecord>& records,
                          std::int64_t receivedAtMs) override;
    std::vector<StoredSinkRecord> Newest(std::string_view deviceId, std::string_view sink,
                                         std::size_t limit) override;
    std::vector<std::string> Devices() override;
    std::size_t Count() override;

  private:
    std::mutex mutex_;
    StoreDatabase db_;
};

}  // namespace shoal::backend
