/*
 * Serves configuration documents from one table keyed by game id and file name. Publish copies
 * them in from a folder by way of ConfigDocuments; Find and FindFile check the names and read a
 * document back with one query. Statements go through the database's With, which may run them a
 * second time after a dropped connection.
 */
#include "backend/PostgresConfigStore.h"

#include <stdexcept>
#include <system_error>

#include "backend/ConfigDocuments.h"

namespace shoal::backend {
namespace {

// No row means no document, which stays distinct from a document whose body is empty.
std::optional<std::string> FirstBody(const PostgresRows& rows) {
    if (rows.Count() == 0) {
        return std::nullopt;
    }
    return rows.Text(0, 0);
}

void CheckPlainNames(std::string_view first, std::string_view second) {
    if (!ConfigStore::IsPlainName(first) || !ConfigStore::IsPlainName(second)) {
        throw std::invalid_argument("game id and file name must be plain names");
    }
}

}  // namespace

PostgresConfigStore::PostgresConfigStore(PostgresDatabase& database) : database_(database) {
    database_.CreateSchema(
        "CREATE TABLE IF NOT EXISTS config_files (game_id TEXT NOT NULL, file_name TEXT NOT NULL,"
        " body TEXT NOT NULL, PRIMARY KEY (game_id, file_name))");
}

std::size_t PostgresConfigStore::Publish(const std::filesystem::path& folder) {
    // The folder's own reader decides what may be read, links included.
    const ConfigDocuments documents(folder);
    std::size_t published = 0;
    std::error_code error;
    // With an error code, a folder that cannot be opened gives an end iterator, so the loop is
    // passed over instead of throwing.
    for (const auto& game : std::filesystem::directory_iterator(folder, error)) {
        const std::string gameId = game.path().filename().string();
        if (!IsPlainName(gameId) || !game.is_directory(error)) {
            continue;
        }
        for (const auto& file : std::filesystem::directory_iterator(game.path(), error)) {
            const std::string name = file.path().filename().string();
            const auto body = IsPlainName(name) ? documents.FindFile(gameId, name) : std::nullopt;
            // A TEXT column cannot hold a NUL, so such a document is skipped and not counted, and
            // the rest still go in.
            if (!body || body->find('\0') != std::string::npos) {
                continue;
            }
            // Each document is a statement of its own, with no transaction around them: when one
            // fails, those before it stay published. The upsert leaves the same row if With runs
            // it twice.
            database_.With([&](PostgresConnection& connection) {
                connection.Run(
                    "INSERT INTO config_files (game_id, file_name, body) VALUES ($1, $2, $3)"
                    " ON CONFLICT (game_id, file_name) DO UPDATE SET body = EXCLUDED.body",
                    {gameId, name, *body});
            });
            ++published;
        }
    }
    return published;
}

std::optional<std::string> PostgresConfigStore::Find(std::string_view gameId,
                                                     std::string_view version) const {
    CheckPlainNames(gameId, version);
    const std::string versionFile = std::string(version) + ".json";
    return database_.With([&](PostgresConnection& connection) {
        // false sorts before true, so the asked version comes first and default.json is taken only
        // in its absence. Version "12" looks for "12.json", then "default.json"; with neither, the
        // result is nullopt.
        return FirstBody(connection.Run(
            "SELECT body FROM config_files WHERE game_id = $1 AND file_name IN ($2, 'default.json')"
            " ORDER BY file_name = 'default.json' LIMIT 1",
            {gameId, versionFile}));
    });
}

// Takes the file name as it is, without the ".json" ending and the fallback that Find adds.
std::optional<std::string> PostgresConfigStore::FindFile(std::string_view gameId,
                                                         std::string_view fileName) const {
    CheckPlainNames(gameId, fileName);
    return database_.With([&](PostgresConnection& connection) {
        return FirstBody(
            connection.Run("SELECT body FROM config_files WHERE game_id = $1 AND file_name = $2",
                           {gameId, fileName}));
    });
}

}  // namespace shoal::backend
