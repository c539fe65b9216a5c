#pragma once

#include <cstddef>
#include <filesystem>

#include "backend/ConfigStore.h"
#include "backend/PostgresDatabase.h"

namespace shoal::backend {

// The configuration documents in a PostgreSQL database, so every backend that shares it serves
// the same ones; they are published there from a folder laid out as ConfigDocuments reads it.
class PostgresConfigStore final : public ConfigStore {
  public:
    // Creates the table unless it exists. Throws std::runtime_error when that fails.
    explicit PostgresConfigStore(PostgresDatabase& database);

    // Puts every <game id>/<file> of the folder into the database, replacing a document of the
    // same name; names that are not plain and links out of the folder are passed over. Returns
    // how many were published.
    std::size_t Publish(const std::filesystem::path& folder);

    std::optional<std::string> Find(std::string_view gameId,
                                    std::string_view version) const override;
    std::optional<std::string> FindFile(std::string_view gameId,
                                        std::string_view fileName) const override;

  private:
    PostgresDatabase& database_;
};

}  // namespace shoal::backend
