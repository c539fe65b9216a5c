#pragma once

#include <filesystem>
#include <memory>
#include <string>

#include "engine/storage/PreferenceTable.h"
#include "engine/storage/Sqlite.h"

namespace shoal::engine {

// The preference file on disk. Schema (one table; STRICT so SQLite never converts a value):
//
//   CREATE TABLE prefs (
//       key   TEXT NOT NULL PRIMARY KEY,   -- the key's bytes exactly as given
//       type  TEXT NOT NULL CHECK (type IN ('int', 'float', 'string')),
//       value ANY  NOT NULL                -- int:    INTEGER, a 32-bit signed value
//                                          -- float:  INTEGER, the IEEE-754 binary32 bit pattern
//                                          --         (0 to 4294967295), so every float, -0 and
//                                          --         NaN payloads included, reads back bit-exact
//                                          -- string: TEXT, the bytes exactly as given
//   ) STRICT, WITHOUT ROWID;
//
// The file runs in WAL journal mode with synchronous=FULL: a commit is in the fsynced WAL before
// it returns, so neither a killed process nor a power cut loses a committed transaction or
// corrupts the file (WAL with synchronous=NORMAL would already survive a killed process; FULL
// costs one fsync per commit, paid on the store's writer thread).
//
// Not thread-safe: the owning store serializes every call.
class PrefsDatabase {
  public:
    // Why an open gave no database. A damaged file is one that must not be written to again: it is
    // not a database, fails its quick check, has another schema or holds a row that is not a
    // value of its stated type. An unwritable file is one the system lets this user read but not
    // write (another user's file, a read-only folder, a full disk): its rows are read without
    // writing anything. An unavailable one cannot be read at all (another user's unreadable file,
    // a folder that cannot be created, a lock held too long). Neither is damaged: both are left
    // exactly as they are.
    enum class Problem { kNone, kDamaged, kUnwritable, kUnavailable };

    struct OpenResult {
        std::unique_ptr<PrefsDatabase> database;  // null unless problem is kNone
        // Every row of the file; for a file damaged only in some rows, every good row; for an
        // unwritable file, every good row it was possible to read.
        PreferenceTable values;
        Problem problem = Problem::kNone;
        std::string detail;  // what went wrong, for the log
    };

    // Opens the file, creating it with the schema above when it is missing or empty, checks it and
    // reads every row.
    static OpenResult Open(const std::filesystem::path& file);

    // Writes the changes in one transaction. Throws SqliteError when the transaction could not be
    // committed; it is then rolled back and the file keeps its previous content.
    void Commit(const PendingChanges& changes);

  private:
    explicit PrefsDatabase(std::unique_ptr<SqliteConnection> connection);
    // The file exists but could not be opened for writing, for the reason `why`.
    static OpenResult ReadUnwritable(const std::filesystem::path& file, const std::string& why);

    void Upsert(const std::string& key, const PreferenceValue& value);
    void Remove(const std::string& key);

    // Declared first so that the statements are finalized before the connection closes.
    std::unique_ptr<SqliteConnection> connection_;
    SqliteStatement upsert_;
    SqliteStatement delete_;
};

}  // namespace shoal::engine
