/*
 * Keeps browser sessions as rows keyed by a hash that PostgreSQL computes from the hex of the id.
 * Opening a session also prunes the table, while the lookup applies the age limit itself, so an
 * expired row counts as closed even before a later opening deletes it.
 */
#include "backend/PostgresSessionStore.h"

#include <string>

#include "backend/Hex.h"

namespace shoal::backend {
PostgresSessionStore::PostgresSessionStore(PostgresDatabase& database) : database_(database) {
    database_.CreateSchema(
        "CREATE TABLE IF NOT EXISTS browser_sessions ("
        " position BIGINT GENERATED ALWAYS AS IDENTITY, id_digest BYTEA PRIMARY KEY,"
        " opened_at_ms BIGINT NOT NULL)");
}

// Opening an id that is already present leaves its first opened_at_ms in place, so its lifetime is
// not extended.
void PostgresSessionStore::Open(std::string_view id, std::int64_t nowMs) {
    // The hex of any id (a cookie may hold anything) is a valid text.
    const std::string hex = Hex(id);
    database_.With([&](PostgresConnection& connection) {
        connection.InTransaction([&] {
            connection.Run(
                "INSERT INTO browser_sessions (id_digest, opened_at_ms)"
                " VALUES (sha256(decode($1, 'hex')), $2) ON CONFLICT (id_digest) DO NOTHING",
                {hex, nowMs});
            // Runs after the insert so that the new row counts towards the newest kMostSessions.
            // Gaps in position do no harm, since only its order matters.
            connection.Run(
                "DELETE FROM browser_sessions WHERE $1 - opened_at_ms > $2 OR position NOT IN"
                " (SELECT position FROM browser_sessions ORDER BY position DESC LIMIT $3)",
                {nowMs, kLifetimeMs, static_cast<std::int64_t>(kMostSessions)});
        });
    });
}

bool PostgresSessionStore::IsOpen(std::string_view id, std::int64_t nowMs) {
    if (id.empty()) {
        return false;
    }
    // Must encode exactly as Open does, or the digests would not match. An age of exactly
    // kLifetimeMs still counts as open here, just as the pruning in Open keeps it.
    const std::string hex = Hex(id);
    return database_.With([&](PostgresConnection& connection) {
        return connection
                   .Run(
                       "SELECT 1 FROM browser_sessions WHERE id_digest = sha256(decode($1, 'hex'))"
                       " AND $2 - opened_at_ms <= $3",
                       {hex, nowMs, kLifetimeMs})
                   .Count() > 0;
    });
}

void PostgresSessionStore::Close(std::string_view id) {
    const std::string hex = Hex(id);
    database_.With([&](PostgresConnection& connection) {
        connection.Run("DELETE FROM browser_sessions WHERE id_digest = sha256(decode($1, 'hex'))",
                       {hex});
    });
}

}  // namespace shoal::backend
