/*
 * Wraps libpq in three layers: a result that frees itself, a connection that throws when a
 * statement fails, and a pool that lends connections to threads. Callers go through With, whose
 * Lease takes an idle connection or opens one and hands it back when destroyed. After a throw,
 * With calls Recover before the connection returns to the pool, so that the next borrower does not
 * land in a half-done transaction. The mutex covers the idle list and the count of opened
 * connections but not the statements, which run side by side.
 */
#include "backend/PostgresDatabase.h"

#include <libpq-fe.h>

#include <algorithm>
#include <charconv>
#include <stdexcept>

namespace shoal::backend {
namespace {

// The server's message on one line: libpq breaks a reason over several.
std::string OneLine(const char* message) {
    // Each run of blanks becomes one space, with none at either end: "a\n\tb \n" gives "a b". A
    // null message gives an empty line.
    std::string line;
    for (const char* c = message != nullptr ? message : ""; *c != '\0'; ++c) {
        const bool blank = *c == '\n' || *c == '\t' || *c == ' ';
        if (!blank) {
            line += *c;
        } else if (!line.empty() && line.back() != ' ') {
            line += ' ';
        }
    }
    while (!line.empty() && line.back() == ' ') {
        line.pop_back();
    }
    return line;
}

}  // namespace

PostgresRows::PostgresRows(pg_result* result) : result_(result) {}

PostgresRows::~PostgresRows() {
    if (result_ != nullptr) {
        PQclear(result_);
    }
}

PostgresRows::PostgresRows(PostgresRows&& other) noexcept : result_(other.result_) {
    // Without this both destructors would clear the same result.
    other.result_ = nullptr;
}

int PostgresRows::Count() const {
    return PQntuples(result_);
}

std::string PostgresRows::Text(int row, int column) const {
    // A copy is needed because PQclear frees the bytes that PQgetvalue points to.
    return std::string(PQgetvalue(result_, row, column),
                       static_cast<std::size_t>(PQgetlength(result_, row, column)));
}

std::int64_t PostgresRows::Integer(int row, int column) const {
    const char* text = PQgetvalue(result_, row, column);
    const char* end = text + PQgetlength(result_, row, column);
    std::int64_t value = 0;
    const auto [stop, error] = std::from_chars(text, end, value);
    // The whole text must be a number: "12a" stops before its end and a NULL column reads as
    // empty, so both throw.
    if (error != std::errc{} || stop != end) {
        throw std::runtime_error("the database answered a number that is none: " +
                                 std::string(text, end));
    }
    return value;
}

std::vector<std::string> PostgresRows::Texts() const {
    std::vector<std::string> texts;
    texts.reserve(static_cast<std::size_t>(Count()));
    for (int row = 0; row < Count(); ++row) {
        texts.push_back(Text(row, 0));
    }
    return texts;
}

std::size_t PostgresRows::Changed() const {
    const char* text = PQcmdTuples(result_);
    std::size_t changed = 0;
    // The count comes as text, empty for a statement that has none, such as BEGIN; from_chars then
    // leaves changed at 0.
    std::from_chars(text, text + std::char_traits<char>::length(text), changed);
    return changed;
}

PostgresConnection::PostgresConnection(const std::string& address)
    : connection_(PQconnectdb(address.c_str())) {
    if (connection_ == nullptr || PQstatus(connection_) != CONNECTION_OK) {
        // The reason is copied first, since PQfinish frees the message along with the connection.
        const std::string why =
            connection_ != nullptr ? OneLine(PQerrorMessage(connection_)) : "out of memory";
        PQfinish(connection_);
        // The address may carry a password, so only the server's reason is told.
        throw std::runtime_error("cannot connect to the PostgreSQL store: " + why);
    }
    // Notices such as "relation already exists, skipping" at every start are no news.
    try {
        Run("SET client_min_messages TO warning");
    } catch (...) {
        // The destructor does not run for an object whose constructor throws, so the connection is
        // closed here.
        PQfinish(connection_);
        throw;
    }
}

PostgresConnection::~PostgresConnection() {
    PQfinish(connection_);
}

PostgresRows PostgresConnection::Run(const std::string& sql,
                                     const std::vector<PostgresValue>& values) {
    // Owns the digits of the integer values until the statement has run; bytes merely points into
    // these strings and into the caller's texts.
    std::vector<std::string> numbers;
    numbers.reserve(values.size());
    std::vector<const char*> bytes(values.size());
    std::vector<int> lengths(values.size());
    // Texts go in binary form, which carries their length: nothing is cut at a stray byte.
    std::vector<int> formats(values.size());
    for (std::size_t i = 0; i < values.size(); ++i) {
        if (const auto* text = std::get_if<std::string_view>(&values[i])) {
            // libpq takes a null pointer for SQL NULL, so an empty view without data is sent as an
            // empty text.
            bytes[i] = text->data() != nullptr ? text->data() : "";
            lengths[i] = static_cast<int>(text->size());
            formats[i] = 1;
        } else {
            // The format stays 0, text form, for which libpq ignores the length; the 0 also marks
            // the slot for the next pass.
            numbers.push_back(std::to_string(std::get<std::int64_t>(values[i])));
        }
    }
    // Pointers are taken once numbers no longer changes, because moving a short string can move
    // its characters. For the values {text, 7, 9} numbers holds "7" and "9", which go to slots 1
    // and 2.
    std::size_t next = 0;
    for (std::size_t i = 0; i < values.size(); ++i) {
        if (formats[i] == 0) {
            bytes[i] = numbers[next++].c_str();
        }
    }
    // Without values a text may hold several statements (a schema), which only PQexec takes.
    pg_result* result =
        values.empty() ? PQexec(connection_, sql.c_str())
                       : PQexecParams(connection_, sql.c_str(), static_cast<int>(values.size()),
                                      nullptr, bytes.data(), lengths.data(), formats.data(), 0);
    // Takes ownership before the status check, so the throw below frees the result too. A null
    // result reports PGRES_FATAL_ERROR and takes that same path.
    PostgresRows rows(result);
    const auto status = PQresultStatus(result);
    if (status != PGRES_COMMAND_OK && status != PGRES_TUPLES_OK) {
        throw std::runtime_error("the PostgreSQL store failed: " +
                                 OneLine(result != nullptr ? PQresultErrorMessage(result)
                                                           : PQerrorMessage(connection_)));
    }
    return rows;
}

std::size_t PostgresConnection::InsertRows(
    std::string_view into, std::string_view then, std::size_t columns, std::size_t rows,
    const std::function<void(std::size_t, std::vector<PostgresValue>&)>& valuesOf) {
    constexpr std::size_t kMostValues = 65535;
    // With 16 columns this is 4095 rows, so 5000 rows go as 4095 and then 905. columns must lie
    // between 1 and kMostValues: 0 would divide by zero, and a larger number would make the loop's
    // step 0.
    const std::size_t rowsPerStatement = kMostValues / columns;
    std::size_t inserted = 0;
    for (std::size_t first = 0; first < rows; first += rowsPerStatement) {
        const std::size_t count = std::min(rowsPerStatement, rows - first);
        std::string sql = "INSERT INTO " + std::string(into) + " VALUES ";
        std::vector<PostgresValue> values;
        values.reserve(count * columns);
        for (std::size_t row = first; row < first + count; ++row) {
            sql += row == first ? "(" : ",(";
            for (std::size_t column = 0; column < columns; ++column) {
                // values still holds just the earlier rows here: with 3 columns the second row
                // starts from size 3 and gets $4,$5,$6.
                sql += (column == 0 ? "$" : ",$") + std::to_string(values.size() + column + 1);
            }
            sql += ")";
            // Must append exactly `columns` values, or the placeholders no longer match. Texts are
            // appended as views, so what they point to must live until Run returns.
            valuesOf(row, values);
        }
        // Rows that an ON CONFLICT DO NOTHING in `then` passes over are not in Changed, and so not
        // in the sum.
        inserted += Run(sql + " " + std::string(then), values).Changed();
    }
    return inserted;
}

bool PostgresConnection::Recover() {
    if (PQstatus(connection_) != CONNECTION_OK) {
        PQreset(connection_);
        // A reset that fails gives false, so With rethrows the first error instead of trying
        // again.
        return PQstatus(connection_) == CONNECTION_OK;
    }
    // A transaction left open after an error would refuse further statements until it is rolled
    // back.
    if (PQtransactionStatus(connection_) != PQTRANS_IDLE) {
        RollBack();
    }
    return false;
}

void PostgresConnection::RollBack() noexcept {
    // The outcome is dropped because this runs while another error is being handled; PQclear
    // accepts a null result.
    PQclear(PQexec(connection_, "ROLLBACK"));
}

PostgresDatabase::PostgresDatabase(std::string address) : address_(std::move(address)) {
    idle_.push_back(std::make_unique<PostgresConnection>(address_));
    // The first connection counts towards kConnections, leaving room for seven more.
    opened_ = 1;
}

PostgresDatabase::~PostgresDatabase() = default;

PostgresDatabase::Lease::Lease(PostgresDatabase& owner) : database(owner) {
    std::unique_lock lock(database.mutex_);
    database.returned_.wait(
        lock, [this] { return !database.idle_.empty() || database.opened_ < kConnections; });
    if (!database.idle_.empty()) {
        connection = std::move(database.idle_.back());
        database.idle_.pop_back();
        return;
    }
    // The place is claimed under the lock but the slow connecting is done outside it, so the limit
    // holds while other threads go on borrowing and returning.
    ++database.opened_;
    lock.unlock();
    try {
        connection = std::make_unique<PostgresConnection>(database.address_);
    } catch (...) {
        lock.lock();
        // Gives the claimed place back, as ~Lease does not run after this throw, and wakes a
        // waiting thread that may now try to connect itself.
        --database.opened_;
        database.returned_.notify_one();
        throw;
    }
}

PostgresDatabase::Lease::~Lease() {
    {
        std::lock_guard lock(database.mutex_);
        // opened_ stays as it is, since an idle connection still counts towards the limit.
        database.idle_.push_back(std::move(connection));
    }
    database.returned_.notify_one();
}

void PostgresDatabase::CreateSchema(std::string_view statements) {
    With([&](PostgresConnection& connection) {
        // The advisory lock belongs to the transaction, so it is held until the new tables are
        // committed and visible to the next backend.
        connection.InTransaction([&] {
            // Two backends creating the same tables at once would trip over each other's
            // catalogue rows; this lock makes the second wait and then find them.
            connection.Run("SELECT pg_advisory_xact_lock(7419273)");
            connection.Run(std::string(statements));
        });
    });
}

// A table name cannot be bound as a value and goes into the SQL as it is, here and in RowsIn, so
// callers must pass a fixed name.
std::vector<std::string> PostgresDatabase::DevicesIn(std::string_view table) {
    return With([&](PostgresConnection& connection) {
        return connection
            .Run("SELECT DISTINCT device_id COLLATE \"C\" AS device_id FROM " + std::string(table) +
                 " ORDER BY device_id")
            .Texts();
    });
}

std::size_t PostgresDatabase::RowsIn(std::string_view table) {
    return With([&](PostgresConnection& connection) {
        // COUNT(*) answers one row even for an empty table, so there is a field to read at (0, 0).
        return static_cast<std::size_t>(
            connection.Run("SELECT COUNT(*) FROM " + std::string(table)).Integer(0, 0));
    });
}

bool PostgresDatabase::IsAddress(std::string_view text) {
    return text.starts_with("postgresql://") || text.starts_with("postgres://");
}

void CheckStorableText(std::string_view text, const char* field) {
    if (text.find('\0') != std::string_view::npos) {
        throw std::invalid_argument(std::string(field) + " holds a NUL character");
    }
}

}  // namespace shoal::backend
