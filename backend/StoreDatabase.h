#pragma once

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "engine/storage/Sqlite.h"

namespace shoal::backend {

// The SQLite file of one of the backend's stores, in write-ahead-log mode so pages can be read
// while clients post. Not thread-safe: each store serializes its calls.
class StoreDatabase {
  public:
    // Throws std::runtime_error naming the file when it cannot be opened or created.
    explicit StoreDatabase(const std::filesystem::path& file);

    engine::SqliteConnection& Connection() { return *connection_; }
    // The first column of every row, as text.
    std::vector<std::string> Texts(const char* sql);
    // Runs `work` between BEGIN and COMMIT; rolls back and rethrows when it throws.
    template <class Work>
    void InTransaction(Work&& work) {
        connection_->Execute("BEGIN");
        try {
            work();
            connection_->Execute("COMMIT");
        } catch (...) {
            RollBack();
            throw;
        }
    }
    // Rows changed by the last insert, update or delete.
    int Changes() const;

  private:
    void RollBack() noexcept;

    std::unique_ptr<engine::SqliteConnection> connection_;
};

}  // namespace shoal::backend
