#pragma once

#include "backend/PostgresDatabase.h"
#include "backend/SessionStore.h"

namespace shoal::backend {

// The browser sessions in a PostgreSQL database, so a person logged in through one backend is
// logged in on all that share it. Only a SHA-256 digest of each id is kept: whoever reads the
// table cannot make a cookie from it, and looking a digest up tells nothing about the id.
class PostgresSessionStore final : public SessionStore {
  public:
    // Creates the table unless it exists. Throws std::runtime_error when that fails.
    explicit PostgresSessionStore(PostgresDatabase& database);

    void Open(std::string_view id, std::int64_t nowMs) override;
    bool IsOpen(std::string_view id, std::int64_t nowMs) override;
    void Close(std::string_view id) override;

  private:
    PostgresDatabase& database_;
};

}  // namespace shoal::backend
