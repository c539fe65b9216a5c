#include "engine/storage/Sqlite.h"

#include <sqlite3.h>

#include <cctype>
#include <cstring>

namespace shoal::engine {

SqliteError::SqliteError(int code, const std::string& message)
    : std::runtime_error(message), code_(code & 0xff) {}

namespace {

// A file: URI for `file`, every byte outside a few safe ones percent-encoded.
std::string FileUri(const std::filesystem::path& file, const char* query) {
    static constexpr char kHex[] = "0123456789ABCDEF";
    std::string uri = "file:";
    for (const unsigned char c : file.string()) {
        if (std::isalnum(c) != 0 || c == '/' || c == '.' || c == '_' || c == '-') {
            uri += static_cast<char>(c);
        } else {
            uri += '%';
            uri += kHex[c >> 4];
            uri += kHex[c & 0xF];
        }
    }
    return uri + "?" + query;
}

// SQLite's message, with the system's reason when a system call failed.
std::string ErrorText(sqlite3* handle, int rc) {
    std::string message = handle != nullptr ? sqlite3_errmsg(handle) : sqlite3_errstr(rc);
    const int systemError = handle != nullptr ? sqlite3_system_errno(handle) : 0;
    if (systemError != 0) {
        message += std::string(" (") + std::strerror(systemError) + ")";
    }
    return message;
}

}  // namespace

SqliteConnection::SqliteConnection(const std::filesystem::path& file, SqliteOpenMode mode) {
    int rc = SQLITE_OK;
    if (mode == SqliteOpenMode::kReadWrite) {
        rc = sqlite3_open_v2(file.c_str(), &handle_,
                             SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE | SQLITE_OPEN_NOMUTEX,
                             nullptr);
    } else {
        const std::string uri =
            FileUri(file, mode == SqliteOpenMode::kReadOnly ? "mode=ro" : "immutable=1");
        rc = sqlite3_open_v2(uri.c_str(), &handle_,
                             SQLITE_OPEN_READONLY | SQLITE_OPEN_URI | SQLITE_OPEN_NOMUTEX, nullptr);
    }
    if (rc != SQLITE_OK) {
        // A failed open still allocates a handle, which carries the message and must be closed.
        const std::string message = ErrorText(handle_, rc);
        sqlite3_close(handle_);
        handle_ = nullptr;
        throw SqliteError(rc, message);
    }
    sqlite3_extended_result_codes(handle_, 1);
}

SqliteConnection::~SqliteConnection() {
    sqlite3_close(handle_);
}

bool SqliteConnection::ReadOnly() const {
    return sqlite3_db_readonly(handle_, "main") == 1;
}

void SqliteConnection::Execute(const char* sql) {
    char* message = nullptr;
    const int rc = sqlite3_exec(handle_, sql, nullptr, nullptr, &message);
    sqlite3_free(message);
    if (rc != SQLITE_OK) {
        throw SqliteError(rc, ErrorText(handle_, rc));
    }
}

void SqliteConnection::Check(int resultCode) const {
    if (resultCode != SQLITE_OK && resultCode != SQLITE_ROW && resultCode != SQLITE_DONE) {
        throw SqliteError(resultCode, ErrorText(handle_, resultCode));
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
