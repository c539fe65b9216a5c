/*
 * Picks the kind of store from one string and returns a filled set of interfaces, so callers need
 * not know which kind they got. An empty string takes the SQLite and in-memory path and returns
 * early. Anything else must be a PostgreSQL address, and the stores are then built on one shared
 * database object.
 */
#include "backend/BackendStores.h"

#include <stdexcept>

#include "backend/ConfigDocuments.h"
#include "backend/MemorySessionStore.h"
#include "backend/PostgresConfigStore.h"
#include "backend/PostgresEventStore.h"
#include "backend/PostgresSessionStore.h"
#include "backend/PostgresSinkStore.h"
#include "backend/SqliteEventStore.h"
#include "backend/SqliteSinkStore.h"

namespace shoal::backend {
namespace {

// SQLite creates a missing file but not a missing folder, so the folder comes first; one that
// already exists is no error.
std::filesystem::path StoreFile(const std::filesystem::path& folder, const char* name) {
    std::filesystem::create_directories(folder);
    return folder / name;
}

}  // namespace

BackendStores BackendStores::Open(const std::string& store, const std::filesystem::path& dataFolder,
                                  const std::filesystem::path& configsFolder) {
    BackendStores stores;
    if (store.empty()) {
        stores.events = std::make_unique<SqliteEventStore>(StoreFile(dataFolder, "events.sqlite3"));
        stores.sinks = std::make_unique<SqliteSinkStore>(StoreFile(dataFolder, "sinks.sqlite3"));
        stores.sessions = std::make_unique<MemorySessionStore>();
        stores.configs = std::make_unique<ConfigDocuments>(configsFolder);
        return stores;
    }
    if (!PostgresDatabase::IsAddress(store)) {
        throw std::invalid_argument("the store must be a postgresql:// address");
    }
    // Built before the stores that use it. Being declared first in the struct, it is also
    // destroyed after them.
    stores.database = std::make_unique<PostgresDatabase>(store);
    stores.events = std::make_unique<PostgresEventStore>(*stores.database);
    stores.sinks = std::make_unique<PostgresSinkStore>(*stores.database);
    stores.sessions = std::make_unique<PostgresSessionStore>(*stores.database);
    // ConfigStore has no Publish, so the concrete type is kept until the folder has been
    // published.
    auto configs = std::make_unique<PostgresConfigStore>(*stores.database);
    if (!configsFolder.empty()) {
        configs->Publish(configsFolder);
    }
    stores.configs = std::move(configs);
    return stores;
}

}  // namespace shoal::backend
