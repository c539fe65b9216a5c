#include "engine/storage/PrefsDatabase.h"

#include <sqlite3.h>

#include <bit>
#include <cstdint>
#include <limits>
#include <optional>
#include <stdexcept>
#include <string>
#include <system_error>
#include <type_traits>
#include <utility>

namespace shoal::engine {

namespace {

constexpr const char* kCreateTable = R"sql(
CREATE TABLE prefs (
    key   TEXT NOT NULL PRIMARY KEY,
    type  TEXT NOT NULL CHECK (type IN ('int', 'float', 'string')),
    value ANY  NOT NULL
) STRICT, WITHOUT ROWID
)sql";

constexpr const char* kUpsert =
    "INSERT INTO prefs (key, type, value) VALUES (?1, ?2, ?3) "
    "ON CONFLICT (key) DO UPDATE SET type = excluded.type, value = excluded.value";
constexpr const char* kDelete = "DELETE FROM prefs WHERE key = ?1";

constexpr const char* kIntType = "int";
constexpr const char* kFloatType = "float";
constexpr const char* kStringType = "string";

constexpr int kBusyTimeoutMilliseconds = 2000;

// The file is readable as a database but is not one this store may write to.
class DamagedFileError : public std::runtime_error {
  public:
    using std::runtime_error::runtime_error;
};

struct Column {
    const char* name;
    const char* type;
    bool notNull;
    bool primaryKey;
};

constexpr Column kColumns[] = {
    {"key", "TEXT", true, true},
    {"type", "TEXT", true, false},
    {"value", "ANY", true, false},
};

std::string SingleText(SqliteConnection& connection, const char* sql) {
    SqliteStatement statement(connection, sql);
    return statement.Step() ? statement.Text(0) : std::string();
}

void UseWalJournal(SqliteConnection& connection) {
    if (SingleText(connection, "PRAGMA journal_mode = WAL") != "wal") {
        throw SqliteError(SQLITE_ERROR, "the file cannot be switched to WAL journal mode");
    }
    connection.Execute("PRAGMA synchronous = FULL");
}

void CheckIntegrity(SqliteConnection& connection) {
    const std::string result = SingleText(connection, "PRAGMA quick_check");
    if (result != "ok") {
        throw DamagedFileError("quick check failed: " + result);
    }
}

void CheckTableShape(SqliteConnection& connection) {
    SqliteStatement table(connection,
                          "SELECT type, wr, strict FROM pragma_table_list "
                          "WHERE schema = 'main' AND name = 'prefs'");
    if (!table.Step()) {
        throw DamagedFileError("the file holds other tables but no prefs table");
    }
    if (table.Text(0) != "table" || table.Integer(1) != 1 || table.Integer(2) != 1) {
        throw DamagedFileError("prefs is not a STRICT WITHOUT ROWID table");
    }

    SqliteStatement columns(
        connection,
        "SELECT name, type, \"notnull\", pk > 0 FROM pragma_table_info('prefs') "
        "ORDER BY cid");
    for (const Column& expected : kColumns) {
        if (!columns.Step() || columns.Text(0) != expected.name ||
            columns.Text(1) != expected.type || (columns.Integer(2) != 0) != expected.notNull ||
            (columns.Integer(3) != 0) != expected.primaryKey) {
            throw DamagedFileError(std::string("the prefs table has another shape at column ") +
                                   expected.name);
        }
    }
    if (columns.Step()) {
        throw DamagedFileError("the prefs table has more columns than key, type and value");
    }
}

bool HoldsNoTables(SqliteConnection& connection) {
    return SingleText(connection, "SELECT count(*) FROM sqlite_schema") == "0";
}

template <class Integer>
bool Fits(std::int64_t value) {
    return value >= std::numeric_limits<Integer>::min() &&
           value <= std::numeric_limits<Integer>::max();
}

std::optional<PreferenceValue> DecodeValue(const SqliteStatement& row) {
    const std::string type = row.Text(1);
    if (type == kIntType && row.IsInteger(2) && Fits<std::int32_t>(row.Integer(2))) {
        return static_cast<int>(row.Integer(2));
    }
    if (type == kFloatType && row.IsInteger(2) && Fits<std::uint32_t>(row.Integer(2))) {
        return std::bit_cast<float>(static_cast<std::uint32_t>(row.Integer(2)));
    }
    if (type == kStringType && row.IsText(2)) {
        return row.Text(2);
    }
    return std::nullopt;
}

struct ReadRows {
    PreferenceTable values;  // every good row
    int badRows = 0;
    std::string firstBad;
};

// One bad row must not cost the good ones: they are all read, and the bad ones counted.
ReadRows ReadAll(SqliteConnection& connection) {
    ReadRows read;
    SqliteStatement rows(connection, "SELECT key, type, value FROM prefs");
    while (rows.Step()) {
        if (auto value = DecodeValue(rows)) {
            read.values.Set(rows.Text(0), std::move(*value));
        } else if (read.badRows++ == 0) {
            read.firstBad = "'" + rows.Text(0) + "' of type '" + rows.Text(1) + "'";
        }
    }
    return read;
}

// Only the bytes of the file say it is damaged. A file the system will not let this user open or
// write (another user's, a read-only folder, a full disk) may be a perfectly good save.
bool IsDamage(int code) {
    return code == SQLITE_CORRUPT || code == SQLITE_NOTADB;
}

bool Exists(const std::filesystem::path& file) {
    std::error_code error;
    return std::filesystem::exists(file, error);
}

// A folder or anything else that is not a file where the file belongs holds no save.
bool IsForeign(const std::filesystem::path& file) {
    std::error_code error;
    const auto status = std::filesystem::symlink_status(file, error);
    return !error && std::filesystem::exists(status) &&
           !std::filesystem::is_regular_file(std::filesystem::status(file, error));
}

// Every row of a file that cannot be written, read without writing anything: through a read-only
// connection, which reads a WAL when its -shm can be made, and else the file alone. Throws
// DamagedFileError or a damage SqliteError for a damaged file, SqliteError when it cannot be read.
ReadRows ReadWithoutWriting(const std::filesystem::path& file) {
    std::optional<SqliteError> unreadable;
    for (const SqliteOpenMode mode : {SqliteOpenMode::kReadOnly, SqliteOpenMode::kImmutable}) {
        try {
            SqliteConnection connection(file, mode);
            CheckIntegrity(connection);
            if (HoldsNoTables(connection)) {
                return {};
            }
            CheckTableShape(connection);
            return ReadAll(connection);
        } catch (const SqliteError& error) {
            if (IsDamage(error.Code())) {
                throw;
            }
            unreadable = error;
        }
    }
    throw *unreadable;
}

}  // namespace

PrefsDatabase::OpenResult PrefsDatabase::Open(const std::filesystem::path& file) {
    try {
        auto connection = std::make_unique<SqliteConnection>(file);
        if (connection->ReadOnly()) {
            throw SqliteError(SQLITE_READONLY, "this user may only read it: permission denied");
        }
        sqlite3_busy_timeout(connection->Handle(), kBusyTimeoutMilliseconds);
        // A file found damaged must be moved aside exactly as it was found: the checks only read,
        // and a close must not checkpoint the -wal into the file and delete it, as it would by
        // default.
        sqlite3_db_config(connection->Handle(), SQLITE_DBCONFIG_NO_CKPT_ON_CLOSE, 1, nullptr);
        CheckIntegrity(*connection);  // the first read of the header: "not a database" shows here
        const bool fresh = HoldsNoTables(*connection);
        ReadRows read;
        if (!fresh) {
            CheckTableShape(*connection);
            read = ReadAll(*connection);
            if (read.badRows > 0) {
                return {nullptr, std::move(read.values), Problem::kDamaged,
                        std::to_string(read.badRows) +
                            " rows do not hold a value of their stated type (the first is " +
                            read.firstBad + ")"};
            }
        }
        sqlite3_db_config(connection->Handle(), SQLITE_DBCONFIG_NO_CKPT_ON_CLOSE, 0, nullptr);
        UseWalJournal(*connection);
        if (fresh) {
            connection->Execute(kCreateTable);
        }
        OpenResult result;
        result.values = std::move(read.values);
        result.database.reset(new PrefsDatabase(std::move(connection)));
        return result;
    } catch (const DamagedFileError& error) {
        return {nullptr, {}, Problem::kDamaged, error.what()};
    } catch (const SqliteError& error) {
        if (IsDamage(error.Code()) || IsForeign(file)) {
            return {nullptr, {}, Problem::kDamaged, error.what()};
        }
        if (!Exists(file)) {
            return {nullptr, {}, Problem::kUnavailable, error.what()};
        }
        return ReadUnwritable(file, error.what());
    }
}

PrefsDatabase::OpenResult PrefsDatabase::ReadUnwritable(const std::filesystem::path& file,
                                                        const std::string& why) {
    try {
        ReadRows read = ReadWithoutWriting(file);
        if (read.badRows > 0) {
            return {nullptr, std::move(read.values), Problem::kDamaged,
                    std::to_string(read.badRows) +
                        " rows do not hold a value of their stated type (the first is " +
                        read.firstBad + ")"};
        }
        return {nullptr, std::move(read.values), Problem::kUnwritable, why};
    } catch (const DamagedFileError& error) {
        return {nullptr, {}, Problem::kDamaged, error.what()};
    } catch (const SqliteError& error) {
        if (IsDamage(error.Code())) {
            return {nullptr, {}, Problem::kDamaged, error.what()};
        }
        return {nullptr, {}, Problem::kUnavailable, why};
    }
}

PrefsDatabase::PrefsDatabase(std::unique_ptr<SqliteConnection> connection)
    : connection_(std::move(connection)),
      upsert_(*connection_, kUpsert),
      delete_(*connection_, kDelete) {}

void PrefsDatabase::Commit(const PendingChanges& changes) {
    connection_->Execute("BEGIN IMMEDIATE");
    try {
        for (const auto& [key, value] : changes) {
            if (value.has_value()) {
                Upsert(key, *value);
            } else {
                Remove(key);
            }
        }
        connection_->Execute("COMMIT");
    } catch (const SqliteError&) {
        // SQLite may already have rolled back on its own (a full disk does that).
        if (sqlite3_get_autocommit(connection_->Handle()) == 0) {
            sqlite3_exec(connection_->Handle(), "ROLLBACK", nullptr, nullptr, nullptr);
        }
        throw;
    }
}

void PrefsDatabase::Upsert(const std::string& key, const PreferenceValue& value) {
    upsert_.Reset();
    upsert_.Bind(1, key);
    std::visit(
        [this](const auto& typed) {
            using T = std::decay_t<decltype(typed)>;
            if constexpr (std::is_same_v<T, int>) {
                upsert_.Bind(2, kIntType);
                upsert_.Bind(3, std::int64_t{typed});
            } else if constexpr (std::is_same_v<T, float>) {
                upsert_.Bind(2, kFloatType);
                upsert_.Bind(3, std::int64_t{std::bit_cast<std::uint32_t>(typed)});
            } else {
                upsert_.Bind(2, kStringType);
                upsert_.Bind(3, std::string_view(typed));
            }
        },
        value);
    upsert_.Run();
}

void PrefsDatabase::Remove(const std::string& key) {
    delete_.Reset();
    delete_.Bind(1, key);
    delete_.Run();
}

}  // namespace shoal::engine
