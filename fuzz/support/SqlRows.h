#pragma once

#include <sqlite3.h>

#include <cstdlib>
#include <filesystem>
#include <sstream>
#include <string>
#include <string_view>
#include <vector>

namespace shoal::fuzz {

// Rows written straight into an SQLite file past the program's own checks, as a damaged or
// hand-edited file holds them. The input is text, one row a line, columns split by '|', so the
// seeds stay readable; each column is typed by its first letter:
//   i:<integer>   r:<real>   t:<text>   x:<hex bytes>   n (null)
// A column of any other form is text as written. Rows that SQLite itself refuses are skipped.
class SqlRows {
  public:
    static void Insert(const std::filesystem::path& file, const std::string& table, int columns,
                       const std::string& input) {
        sqlite3* db = nullptr;
        if (sqlite3_open(file.c_str(), &db) == SQLITE_OK) {
            sqlite3_exec(db, "PRAGMA ignore_check_constraints=ON", nullptr, nullptr, nullptr);
            std::string sql = "INSERT INTO " + table + " VALUES (?";
            for (int i = 1; i < columns; ++i) {
                sql += ", ?";
            }
            sql += ")";
            sqlite3_stmt* insert = nullptr;
            if (sqlite3_prepare_v2(db, sql.c_str(), -1, &insert, nullptr) == SQLITE_OK) {
                std::istringstream lines(input);
                for (std::string line; std::getline(lines, line);) {
                    Bind(insert, line, columns);
                    sqlite3_step(insert);
                    sqlite3_reset(insert);
                    sqlite3_clear_bindings(insert);
                }
            }
            sqlite3_finalize(insert);
        }
        sqlite3_close(db);
    }

  private:
    static void Bind(sqlite3_stmt* insert, std::string_view line, int columns) {
        for (int column = 1; column <= columns; ++column) {
            const auto bar = line.find('|');
            BindValue(insert, column, line.substr(0, bar));
            line = bar == std::string_view::npos ? std::string_view{} : line.substr(bar + 1);
        }
    }

    static void BindValue(sqlite3_stmt* insert, int column, std::string_view value) {
        const std::string rest(value.size() >= 2 ? value.substr(2) : std::string_view{});
        const bool typed = value.size() >= 2 && value[1] == ':';
        if (value == "n") {
            sqlite3_bind_null(insert, column);
        } else if (typed && value[0] == 'i') {
            sqlite3_bind_int64(insert, column, std::strtoll(rest.c_str(), nullptr, 10));
        } else if (typed && value[0] == 'r') {
            sqlite3_bind_double(insert, column, std::strtod(rest.c_str(), nullptr));
        } else if (typed && value[0] == 'x') {
            const std::vector<unsigned char> bytes = Hex(rest);
            sqlite3_bind_blob(insert, column, bytes.data(), static_cast<int>(bytes.size()),
                              SQLITE_TRANSIENT);
        } else {
            const std::string text(typed && value[0] == 't' ? rest : std::string(value));
            sqlite3_bind_text(insert, column, text.c_str(), static_cast<int>(text.size()),
                              SQLITE_TRANSIENT);
        }
    }

    static std::vector<unsigned char> Hex(const std::string& digits) {
        std::vector<unsigned char> bytes;
        for (std::size_t i = 0; i + 1 < digits.size(); i += 2) {
            bytes.push_back(
                static_cast<unsigned char>(std::strtoul(digits.substr(i, 2).c_str(), nullptr, 16)));
        }
        return bytes;
    }
};

}  // namespace shoal::fuzz
