/*
 * Opens the one SQLite connection that a store's queries and transactions run on.
 */
#include "backend/StoreDatabase.h"

#include <sqlite3.h>

#include <stdexcept>

namespace shoal::backend {

StoreDatabase::StoreDatabase(const std::filesystem::path& file) {
    try {
        connection_ = std::make_unique<engine::SqliteConnection>(file);
        // Set before the journal mode changes, so that a lock held elsewhere is waited on for up
        // to 2000 ms.
        sqlite3_busy_timeout(connection_->Handle(), 2000);
        connection_->Execute("PRAGMA journal_mode=WAL");
    } catch (const engine::SqliteError& error) {
        throw std::runtime_error("opening " + file.string() + ": " + error.what());
    }
}

std::vector<std::string> StoreDatabase::Texts(const char* sql) {
    engine::SqliteStatement select(*connection_, sql);
    std::vector<std::string> texts;
    while (select.Step()) {
        texts.push_back(select.Text(0));
    }
    return texts;
}

int StoreDatabase::Changes() const {
    return sqlite3_changes(connection_->Handle());
}

void StoreDatabase::RollBack() noexcept {
    // The result is dropped because the caller rethrows the error that led here, which matters
    // more.
    sqlite3_exec(connection_->Handle(), "ROLLBACK", nullptr, nullptr, nullptr);
}

}  // namespace shoal::backend
