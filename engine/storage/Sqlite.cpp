#include "engine/storage/Sqlite.h"

#include <sqlite3.h>

namespace shoal::engine {

SqliteError::SqliteError(int code, const std::string& message)
    : std::runtime_error(message), code_(code & 0xff) {}

SqliteConnection::SqliteConnection(const std::filesystem::path& file) {
    const int flags = SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE | SQLITE_OPEN_NOMUTEX;
    const int rc = sqlite3_open_v2(file.c_str(), &handle_, flags, nullptr);
    if (rc != SQLITE_OK) {
        // A failed open still allocates a handle, which carries the message and must be closed.
        const std::string message =
            handle_ != nullptr ? sqlite3_errmsg(handle_) : sqlite3_errstr(rc);
        sqlite3_close(handle_);
        handle_ = nullptr;
        throw SqliteError(rc, message);
    }
    sqlite3_extended_result_codes(handle_, 1);
}

SqliteConnection::~SqliteConnection() {
    sqlite3_close(handle_);
}

void SqliteConnection::Execute(const char* sql) {
    char* message = nullptr;
    const int rc = sqlite3_exec(handle_, sql, nullptr, nullptr, &message);
    if (rc != SQLITE_OK) {
        const std::string text = message != nullptr ? message : sqlite3_errstr(rc);
        sqlite3_free(message);
        throw SqliteError(rc, text);
    }
}

void SqliteConnection::Check(int resultCode) const {
    if (resultCode != SQLITE_OK && resultCode != SQLITE_ROW && resultCode != SQLITE_DONE) {
        throw SqliteError(resultCode, sqlite3_errmsg(handle_));
    }
}

SqliteStatement::SqliteStatement(SqliteConnection& connection, const char* sql)
    : connection_(connection) {
    connection_.Check(sqlite3_prepare_v3(connection_.Handle(), sql, -1, SQLITE_PREPARE_PERSISTENT,
                                         &statement_, nullptr));
}

SqliteStatement::~SqliteStatement() {
    sqlite3_finalize(statement_);
}

void SqliteStatement::Bind(int index, std::int64_t value) {
    connection_.Check(sqlite3_bind_int64(statement_, index, value));
}

void SqliteStatement::Bind(int index, std::string_view text) {
    // An empty view may have no data pointer, which SQLite would bind as NULL instead of "".
    const char* bytes = text.data() != nullptr ? text.data() : "";
    connection_.Check(
        sqlite3_bind_text64(statement_, index, bytes, text.size(), SQLITE_TRANSIENT, SQLITE_UTF8));
}

bool SqliteStatement::Step() {
    const int rc = sqlite3_step(statement_);
    connection_.Check(rc);
    return rc == SQLITE_ROW;
}

void SqliteStatement::Run() {
    while (Step()) {
    }
}

void SqliteStatement::Reset() {
    // The error of a failed step is reported by Step itself; reset only rearms the statement.
    sqlite3_reset(statement_);
    sqlite3_clear_bindings(statement_);
}

bool SqliteStatement::IsInteger(int column) const {
    return sqlite3_column_type(statement_, column) == SQLITE_INTEGER;
}

bool SqliteStatement::IsText(int column) const {
    return sqlite3_column_type(statement_, column) == SQLITE_TEXT;
}

std::int64_t SqliteStatement::Integer(int column) const {
    return sqlite3_column_int64(statement_, column);
}

std::string SqliteStatement::Text(int column) const {
    // Fetch the text before its length: the length is of the form the text was last fetched in.
    const auto* bytes = reinterpret_cast<const char*>(sqlite3_column_text(statement_, column));
    const int size = sqlite3_column_bytes(statement_, column);
    return bytes != nullptr ? std::string(bytes, static_cast<std::size_t>(size)) : std::string();
}

}  // namespace shoal::engine
