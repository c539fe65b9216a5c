// Preference writes three ways, side by side: what a write costs the calling (main) thread and
// how many writes per second are sustained with the data on disk at the end.
#include <fcntl.h>
#include <stdlib.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <functional>
#include <nlohmann/json.hpp>
#include <stdexcept>
#include <string>
#include <vector>

#include "engine/storage/Sqlite.h"
#include "engine/storage/SqlitePreferenceStore.h"

namespace {

using Clock = std::chrono::steady_clock;
using shoal::engine::SqliteConnection;
using shoal::engine::SqlitePreferenceStore;
using shoal::engine::SqliteStatement;

// About the size of the game's save: a few dozen keys besides the two written every frame.
constexpr int kOtherKeys = 40;
constexpr int kMaxWrites = 200000;
constexpr auto kTimeBudget = std::chrono::milliseconds(2500);

struct Row {
    std::string name;
    std::size_t writes = 0;
    double medianUs = 0;
    double p99Us = 0;
    double writesPerSecond = 0;
};

// Calls write(i) until kMaxWrites or the time budget, timing each call, then finish(), which
// must return only once every write is on disk; the rate counts the time until it returns.
Row Measure(std::string name, const std::function<void(int)>& write,
            const std::function<void()>& finish) {
    std::vector<double> micros;
    micros.reserve(kMaxWrites);
    const auto start = Clock::now();
    for (int i = 0; i < kMaxWrites && Clock::now() - start < kTimeBudget; ++i) {
        const auto before = Clock::now();
        write(i);
        micros.push_back(std::chrono::duration<double, std::micro>(Clock::now() - before).count());
    }
    finish();
    const double seconds = std::chrono::duration<double>(Clock::now() - start).count();
    std::sort(micros.begin(), micros.end());
    return {std::move(name), micros.size(), micros[micros.size() / 2],
            micros[micros.size() * 99 / 100], static_cast<double>(micros.size()) / seconds};
}

std::string OtherKey(int i) {
    return "AgentPopulationLake" + std::to_string(i);
}
// The game's per-frame writes: the wallet and the region button timer, in turn.
const char* FrameKey(int i) {
    return i % 2 == 0 ? "Money" : "CurrentTime";
}

class TempFolder {
  public:
    TempFolder() {
        std::string pattern = std::filesystem::temp_directory_path() / "shoal-bench-prefs-XXXXXX";
        if (mkdtemp(pattern.data()) == nullptr) {
            throw std::runtime_error("cannot create a temp folder");
        }
        path_ = pattern;
    }
    ~TempFolder() { std::filesystem::remove_all(path_); }
    const std::filesystem::path& Path() const { return path_; }

  private:
    std::filesystem::path path_;
};

Row OurStore() {
    TempFolder folder;
    SqlitePreferenceStore store(folder.Path());
    for (int k = 0; k < kOtherKeys; ++k) {
        store.SetInt(OtherKey(k), k);
    }
    store.Save();
    return Measure(
        "(a) SqlitePreferenceStore: WAL, synchronous=FULL, batched",
        [&store](int i) { store.SetFloat(FrameKey(i), static_cast<float>(i)); },
        [&store] { store.Save(); });
}

// The straightforward SQLite store: one autocommitted statement per write.
Row SqliteAutocommit(const char* name, const char* pragmas) {
    TempFolder folder;
    SqliteConnection connection(folder.Path() / "prefs.db");
    connection.Execute(pragmas);
    connection.Execute("CREATE TABLE prefs (key TEXT PRIMARY KEY, value ANY)");
    SqliteStatement upsert(connection, "INSERT OR REPLACE INTO prefs (key, value) VALUES (?, ?)");
    const auto write = [&upsert](const std::string& key, std::int64_t value) {
        upsert.Reset();
        upsert.Bind(1, key);
        upsert.Bind(2, value);
        upsert.Run();
    };
    for (int k = 0; k < kOtherKeys; ++k) {
        write(OtherKey(k), k);
    }
    return Measure(
        name, [&write](int i) { write(FrameKey(i), i); }, [] {});
}

// The whole set of values as one JSON file, replaced on every write through a temp file and a
// rename, so that a crash leaves the old or the new file, never half of one.
Row JsonRewrite(const char* name, bool syncEachWrite) {
    TempFolder folder;
    const auto file = folder.Path() / "prefs.json";
    const auto temp = folder.Path() / "prefs.json.tmp";
    nlohmann::json values;
    for (int k = 0; k < kOtherKeys; ++k) {
        values[OtherKey(k)] = k;
    }
    const auto write = [&](int i) {
        values[FrameKey(i)] = static_cast<float>(i);
        const std::string text = values.dump();
        const int fd = open(temp.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
        if (fd < 0 || ::write(fd, text.data(), text.size()) != static_cast<ssize_t>(text.size()) ||
            (syncEachWrite && fsync(fd) != 0) || close(fd) != 0) {
            throw std::runtime_error("cannot write " + temp.string());
        }
        std::filesystem::rename(temp, file);
    };
    return Measure(name, write, [&] {
        if (!syncEachWrite) {
            sync();  // the writes are on disk only once the page cache is flushed
        }
    });
}

}  // namespace

int main() {
    std::printf(
        "Preference writes: one float per call, alternating two keys, %d other keys in the"
        " file;\nat most %d writes or %lld ms per row; temp folder under %s\n\n",
        kOtherKeys, kMaxWrites, static_cast<long long>(kTimeBudget.count()),
        std::filesystem::temp_directory_path().c_str());
    std::vector<Row> rows;
    rows.push_back(OurStore());
    rows.push_back(SqliteAutocommit("(b) SQLite autocommit per write: defaults (rollback journal)",
                                    "PRAGMA synchronous = FULL"));
    rows.push_back(SqliteAutocommit("(b) SQLite autocommit per write: WAL, synchronous=FULL",
                                    "PRAGMA journal_mode = WAL; PRAGMA synchronous = FULL"));
    rows.push_back(JsonRewrite("(c) JSON file rewritten per write, fsync each write", true));
    rows.push_back(JsonRewrite("(c) JSON file rewritten per write, no fsync (sync at end)", false));

    std::printf("%-62s %8s %12s %12s %14s\n", "implementation", "writes", "median us", "p99 us",
                "writes/s");
    for (const Row& row : rows) {
        std::printf("%-62s %8zu %12.2f %12.2f %14.0f\n", row.name.c_str(), row.writes, row.medianUs,
                    row.p99Us, row.writesPerSecond);
    }
    std::printf(
        "\nwrites/s counts until the data is on disk: for (a) until Save returns, for the"
        " no-fsync row\nuntil sync() returns; the others are on disk when each write"
        " returns.\n");
    return 0;
}
