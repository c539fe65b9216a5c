#pragma once

#include <cstdint>
#include <filesystem>
#include <stdexcept>
#include <string>
#include <string_view>

struct sqlite3;
struct sqlite3_stmt;

namespace shoal::engine {

// A failed SQLite call. `Code` is the primary result code (SQLITE_CORRUPT, SQLITE_NOTADB, ...), so
// callers can tell a damaged file from a busy or full disk. The message ends with the system's
// reason ("Permission denied", "No space left on device") when the system gave one.
class SqliteError : public std::runtime_error {
  public:
    SqliteError(int code, const std::string& message);
    int Code() const { return code_; }

  private:
    int code_;
};

// How a connection opens its file.
enum class SqliteOpenMode {
    kReadWrite,  // creates the file when missing
    kReadOnly,   // never writes the file; may create its -shm beside it to read a WAL
    kImmutable,  // reads the file alone: no locks, no -wal or -shm, nothing created
};

// One open database connection. Not thread-safe: the owner serializes every call on it.
class SqliteConnection {
  public:
    explicit SqliteConnection(const std::filesystem::path& file,
                              SqliteOpenMode mode = SqliteOpenMode::kReadWrite);
    ~SqliteConnection();
    SqliteConnection(const SqliteConnection&) = delete;
    SqliteConnection& operator=(const SqliteConnection&) = delete;

    // Runs statements that take no parameters and whose rows are not needed.
    void Execute(const char* sql);
    sqlite3* Handle() const { return handle_; }
    // Whether SQLite could only open the file for reading (the system refused writing).
    bool ReadOnly() const;
    // Throws SqliteError for any result code other than the ones a step or call may succeed with.
    void Check(int resultCode) const;

  private:
    sqlite3* handle_ = nullptr;
};

// A prepared statement, reusable through Reset. Values are always bound, never spliced into SQL.
class SqliteStatement {
  public:
    SqliteStatement(SqliteConnection& connection, const char* sql);
    ~SqliteStatement();
    SqliteStatement(const SqliteStatement&) = delete;
    SqliteStatement& operator=(const SqliteStatement&) = delete;

    // Parameters are numbered from 1, as in SQLite.
    void Bind(int index, std::int64_t value);
    // The bytes are copied as they are, including blanks, quotes and bytes that are not UTF-8.
    void Bind(int index, std::string_view text);
    // True while a row is available; false once the statement is done.
    bool Step();
    // Runs the statement to its end (for statements that return no rows).
    void Run();
    void Reset();

    // Columns are numbered from 0, as in SQLite.
    bool IsInteger(int column) const;
    bool IsText(int column) const;
    std::int64_t Integer(int column) const;
    std::string Text(int column) const;

  private:
    SqliteConnection& connection_;
    sqlite3_stmt* statement_ = nullptr;
};

}  // namespace shoal::engine
