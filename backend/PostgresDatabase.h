#pragma once

#include <condition_variable>
#include <cstdint>
#include <functional>
#include <memory>
#include <mutex>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

struct pg_conn;
struct pg_result;

namespace shoal::backend {

// One value bound to a statement's $n: texts keep their exact bytes and length, numbers are
// numbers. Values are always bound, never spliced into SQL.
using PostgresValue = std::variant<std::string_view, std::int64_t>;

// The rows a statement returned, as texts; a column that is NULL reads as empty.
class PostgresRows {
  public:
    explicit PostgresRows(pg_result* result);
    ~PostgresRows();
    PostgresRows(PostgresRows&& other) noexcept;
    PostgresRows(const PostgresRows&) = delete;
    PostgresRows& operator=(const PostgresRows&) = delete;
    PostgresRows& operator=(PostgresRows&&) = delete;

    int Count() const;
    std::string Text(int row, int column) const;
    std::int64_t Integer(int row, int column) const;
    // The first column of every row.
    std::vector<std::string> Texts() const;
    // Rows an INSERT, UPDATE or DELETE touched.
    std::size_t Changed() const;

  private:
    pg_result* result_;
};

// One connection to the server. Not thread-safe: PostgresDatabase lends it to one caller at a
// time.
class PostgresConnection {
  public:
    // Throws std::runtime_error saying why the server could not be reached.
    explicit PostgresConnection(const std::string& address);
    ~PostgresConnection();
    PostgresConnection(const PostgresConnection&) = delete;
    PostgresConnection& operator=(const PostgresConnection&) = delete;

    // Throws std::runtime_error with the server's message when the statement fails.
    PostgresRows Run(const std::string& sql, const std::vector<PostgresValue>& values = {});
    // Runs `work` between BEGIN and COMMIT; rolls back and rethrows when it throws.
    template <class Work>
    void InTransaction(Work&& work) {
        Run("BEGIN");
        try {
            work();
            Run("COMMIT");
        } catch (...) {
            RollBack();
            throw;
        }
    }
    // `INSERT INTO <into> VALUES (...), ... <then>` of `rows` rows of `columns` values each, in as
    // few statements as PostgreSQL's limit on values allows; `valuesOf(row, values)` appends a
    // row's. Returns the rows inserted. Call it inside a transaction to keep all or nothing.
    std::size_t InsertRows(
        std::string_view into, std::string_view then, std::size_t columns, std::size_t rows,
        const std::function<void(std::size_t, std::vector<PostgresValue>&)>& valuesOf);
    // After a failure: a connection the server dropped is opened anew (returns true then), an
    // unfinished transaction rolled back.
    bool Recover();

  private:
    void RollBack() noexcept;

    pg_conn* connection_ = nullptr;
};

// A pool of connections to one PostgreSQL database, shared by the server's worker threads.
// Every backend process has its own; the database keeps them consistent with each other.
class PostgresDatabase {
  public:
    static constexpr std::size_t kConnections = 8;

    // Connects once at start, so a wrong address is told at once. Throws std::runtime_error.
    explicit PostgresDatabase(std::string address);
    ~PostgresDatabase();
    PostgresDatabase(const PostgresDatabase&) = delete;
    PostgresDatabase& operator=(const PostgresDatabase&) = delete;

    // Runs `work(connection)` on a connection of its own; waits while all are lent. When the
    // server had dropped the connection (it restarted, say), the work runs once more on a new
    // one: every store's work may, since each write is idempotent.
    template <class Work>
    auto With(Work&& work) {
        Lease lease(*this);
        try {
            return work(*lease.connection);
        } catch (...) {
            if (!lease.connection->Recover()) {
                throw;
            }
        }
        try {
            return work(*lease.connection);
        } catch (...) {
            lease.connection->Recover();
            throw;
        }
    }

    // Creates the schema unless it exists; backends starting side by side take turns.
    void CreateSchema(std::string_view statements);

    // Every device_id of the table, once, in byte order whatever the database's collation.
    std::vector<std::string> DevicesIn(std::string_view table);
    std::size_t RowsIn(std::string_view table);

    // Whether the text names a PostgreSQL database (postgresql:// or postgres://).
    static bool IsAddress(std::string_view text);

  private:
    struct Lease {
        explicit Lease(PostgresDatabase& database);
        ~Lease();
        PostgresDatabase& database;
        std::unique_ptr<PostgresConnection> connection;
    };

    std::string address_;
    std::mutex mutex_;
    std::condition_variable returned_;
    std::vector<std::unique_ptr<PostgresConnection>> idle_;
    std::size_t opened_ = 0;
};

// Refuses a text PostgreSQL cannot hold (a NUL byte), naming the field.
void CheckStorableText(std::string_view text, const char* field);

}  // namespace shoal::backend
