#pragma once

#include <filesystem>
#include <memory>
#include <string>

#include "backend/ConfigStore.h"
#include "backend/EventStore.h"
#include "backend/PostgresDatabase.h"
#include "backend/SessionStore.h"
#include "backend/SinkStore.h"

namespace shoal::backend {

// Everything the backend keeps, on one kind of store:
// - SQLite (the default, for one developer): events.sqlite3 and sinks.sqlite3 in the data folder,
//   sessions in memory, configuration read from the configs folder;
// - PostgreSQL (an address postgresql://...): all four in that database, shared by every backend
//   pointed at it; the configs folder, when there is one, is published into it at start.
struct BackendStores {
    // Throws std::runtime_error when a store cannot be opened, std::invalid_argument for a
    // store that is neither empty nor a PostgreSQL address.
    static BackendStores Open(const std::string& store, const std::filesystem::path& dataFolder,
                              const std::filesystem::path& configsFolder);

    std::unique_ptr<PostgresDatabase> database;  // none for SQLite
    std::unique_ptr<EventStore> events;
    std::unique_ptr<SinkStore> sinks;
    std::unique_ptr<SessionStore> sessions;
    std::unique_ptr<ConfigStore> configs;
};

}  // namespace shoal::backend
