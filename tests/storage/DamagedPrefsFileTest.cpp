/*
 * Checks what SqlitePreferenceStore does when its prefs.db cannot be used as it is: damaged, of a
 * foreign shape, empty, a folder, or refusing writes. Most tests prepare the file in a temporary
 * folder, open a store on it, and then look at three things: the values the store returns, the
 * messages its error callback received, and the files left in the folder. Several open a second
 * store afterwards to show what really reached the disk, which requires the first one to be closed
 * by then.
 */
#include <fcntl.h>
#include <gtest/gtest.h>
#include <linux/fs.h>
#include <sys/ioctl.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <memory>
#include <random>
#include <string>
#include <vector>

#include "engine/storage/DamagedFileMover.h"
#include "engine/storage/Sqlite.h"
#include "engine/storage/SqlitePreferenceStore.h"
#include "tests/support/TempFolder.h"

namespace shoal::engine {
namespace {

namespace fs = std::filesystem;

std::string ReadBytes(const fs::path& file) {
    std::ifstream in(file, std::ios::binary);
    // A file that does not exist reads as an empty string, which the parameterised test relies on
    // when a case has no WAL file.
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

void WriteBytes(const fs::path& file, const std::string& bytes) {
    // The stream is a temporary, so the file is flushed and closed at the end of this statement,
    // before a store opens it.
    std::ofstream(file, std::ios::binary | std::ios::trunc) << bytes;
}

std::string RandomBytes(std::size_t count) {
    // The fixed seed gives the same bytes on every run, so a failure can be repeated. It also
    // means a shorter result is the beginning of a longer one.
    std::mt19937 random(7);
    std::string bytes(count, '\0');
    for (char& byte : bytes) {
        byte = static_cast<char>(random());
    }
    return bytes;
}

// The damaged database files moved aside, without their side files.
std::vector<fs::path> DamagedFilesIn(const fs::path& folder) {
    std::vector<fs::path> found;
    for (const auto& entry : fs::directory_iterator(folder)) {
        const std::string name = entry.path().filename().string();
        // Side files carry their suffix after the whole moved name, as in
        // "prefs.db.damaged-<time>-wal", so they share the prefix and must be excluded by their
        // ending. A numbered copy ending in "-2" still counts as a database file.
        if (name.starts_with("prefs.db.damaged-") && !name.ends_with("-wal") &&
            !name.ends_with("-shm") && !name.ends_with("-journal")) {
            found.push_back(entry.path());
        }
    }
    return found;
}

// A file written by a healthy store, large enough to span many pages, with Money = 77.
void WriteHealthyFile(const fs::path& folder) {
    // The store is destroyed on return, so callers can cut or overwrite a file that no connection
    // holds open.
    SqlitePreferenceStore store(folder);
    store.SetFloat("Money", 77.0f);
    // The values alone come to 400 * 200 = 80,000 bytes, so cutting the file or overwriting its
    // middle hits stored data.
    for (int i = 0; i < 400; ++i) {
        store.SetString("filler" + std::to_string(i), std::string(200, 'f'));
    }
}

void WriteSqliteFile(const fs::path& file, const char* sql) {
    SqliteConnection connection(file);
    connection.Execute(sql);
}

// One way to spoil the file: `damage` gets an empty folder and leaves a prefs.db in it that the
// store must refuse.
struct DamageCase {
    const char* name;
    std::function<void(const fs::path& folder)> damage;
    // True when the damage also leaves a prefs.db-wal, whose move is then checked too.
    bool hasWalFile;
};

// GoogleTest finds this by argument-dependent lookup and prints the case's name instead of the raw
// bytes of the struct.
void PrintTo(const DamageCase& c, std::ostream* out) {
    *out << c.name;
}

std::vector<DamageCase> DamageCases() {
    return {
        {"GarbageWithGarbageWal",
         [](const fs::path& folder) {
             WriteBytes(folder / "prefs.db", RandomBytes(8192));
             WriteBytes(folder / "prefs.db-wal", RandomBytes(4096));
         },
         true},
        {"TruncatedToHalf",
         [](const fs::path& folder) {
             WriteHealthyFile(folder);
             const auto file = folder / "prefs.db";
             fs::resize_file(file, fs::file_size(file) / 2);
         },
         false},
        {"HeaderOnly",
         [](const fs::path& folder) {
             WriteHealthyFile(folder);
             // An SQLite header is exactly 100 bytes long, so the header itself survives and
             // everything after it is gone.
             fs::resize_file(folder / "prefs.db", 100);
         },
         false},
        {"OverwrittenPages",
         [](const fs::path& folder) {
             WriteHealthyFile(folder);
             // Opening with both in and out keeps the existing content; out alone would truncate
             // the file.
             std::fstream file(folder / "prefs.db",
                               std::ios::binary | std::ios::in | std::ios::out);
             // With SQLite's default page size of 4096 bytes, the noise covers bytes 4096 to
             // 12287, which are pages 2 and 3. The first page, with the header and the schema,
             // stays readable, so the damage lies deeper in the file.
             file.seekp(4096);
             const std::string noise = RandomBytes(8192);
             file.write(noise.data(), static_cast<std::streamsize>(noise.size()));
         },
         false},
        {"OtherTablesOnly",
         [](const fs::path& folder) {
             // A sound SQLite database, but without a prefs table: being readable is not enough to
             // be accepted.
             WriteSqliteFile(folder / "prefs.db",
                             "CREATE TABLE settings (name TEXT, value REAL);"
                             "INSERT INTO settings VALUES ('Money', 77.0);");
         },
         false},
        {"PrefsTableOfAnotherShape",
         [](const fs::path& folder) {
             // The table name is right but the type column is missing.
             WriteSqliteFile(folder / "prefs.db",
                             "CREATE TABLE prefs (key TEXT PRIMARY KEY, value TEXT);"
                             "INSERT INTO prefs VALUES ('Money', '77');");
         },
         false},
        {"PrefsTableThatConvertsValues",
         [](const fs::path& folder) {
             // The right columns without STRICT: SQLite would turn the string "007" into 7.
             WriteSqliteFile(folder / "prefs.db",
                             "CREATE TABLE prefs (key TEXT NOT NULL PRIMARY KEY, "
                             "type TEXT NOT NULL, value ANY NOT NULL) WITHOUT ROWID;"
                             "INSERT INTO prefs VALUES ('Money', 'float', 1117388800);");
         },
         false},
    };
}

class DamagedPrefsFileTest : public ::testing::TestWithParam<DamageCase> {
  protected:
    // Every store opened through here reports into the same `errors_`, so the count covers all
    // openings within one test.
    std::unique_ptr<SqlitePreferenceStore> Open() {
        return std::make_unique<SqlitePreferenceStore>(
            folder_.Path(), [this](const std::string& error) { errors_.push_back(error); });
    }

    shoal::testing::TempFolder folder_;
    std::vector<std::string> errors_;
};

TEST_P(DamagedPrefsFileTest, IsMovedAsideAndTheStoreStartsFromDefaults) {
    GetParam().damage(folder_.Path());
    // Read before the store opens, because opening moves the files away.
    const std::string damagedBytes = ReadBytes(folder_.Path() / "prefs.db");
    const std::string damagedWal = ReadBytes(folder_.Path() / "prefs.db-wal");

    auto store = Open();

    EXPECT_FALSE(store->HasKey("Money"));
    // 40 is the fallback passed in, so getting it back rather than the 77 of the damaged file
    // shows that nothing was taken over.
    EXPECT_EQ(store->GetFloat("Money", 40.0f), 40.0f);
    const auto aside = DamagedFilesIn(folder_.Path());
    // An assertion that ends the test, since aside[0] is used below.
    ASSERT_EQ(aside.size(), 1u);
    // Compared as a whole: a mismatch printed byte by byte would fill the log.
    EXPECT_TRUE(ReadBytes(aside[0]) == damagedBytes) << "the damaged file was changed";
    if (GetParam().hasWalFile) {
        EXPECT_TRUE(ReadBytes(aside[0].string() + "-wal") == damagedWal);
    }
    ASSERT_EQ(errors_.size(), 1u);
    EXPECT_NE(errors_[0].find("damaged"), std::string::npos) << errors_[0];
    EXPECT_NE(errors_[0].find(aside[0].string()), std::string::npos) << errors_[0];

    // The fresh file works as any other, and the damaged one stays as it was.
    store->SetFloat("Money", 5.0f);
    // The first store has to be gone before the second opens: with the assignment alone, Open()
    // would run while the old store still held the file.
    store.reset();
    store = Open();
    EXPECT_EQ(store->GetFloat("Money", 40.0f), 5.0f);
    // Still one message and one moved file: the second opening found nothing wrong with the fresh
    // file.
    EXPECT_EQ(errors_.size(), 1u);
    EXPECT_EQ(DamagedFilesIn(folder_.Path()).size(), 1u);
}

// The case name becomes part of the test name, so it may hold only letters and digits.
INSTANTIATE_TEST_SUITE_P(Damage, DamagedPrefsFileTest, ::testing::ValuesIn(DamageCases()),
                         [](const auto& info) { return std::string(info.param.name); });

// One bad row costs that row only: the file still goes aside and is reported.
TEST(DamagedPrefsRowTest, EveryGoodRowIsKeptInTheFreshFile) {
    testing::TempFolder folder;
    WriteHealthyFile(folder.Path());
    // The row claims to be a float but holds text, while the rest of the file stays sound.
    WriteSqliteFile(folder.Path() / "prefs.db",
                    "INSERT INTO prefs VALUES ('CurrentTime', 'float', 'forty');");
    std::vector<std::string> errors;
    {
        // The inner scope closes this store before the folder is examined and opened again.
        SqlitePreferenceStore store(folder.Path(),
                                    [&](const std::string& error) { errors.push_back(error); });
        EXPECT_EQ(store.GetFloat("Money", 40.0f), 77.0f);
        EXPECT_EQ(store.GetString("filler399"), std::string(200, 'f'));
        EXPECT_FALSE(store.HasKey("CurrentTime"));
    }
    EXPECT_EQ(DamagedFilesIn(folder.Path()).size(), 1u);
    ASSERT_EQ(errors.size(), 1u);
    EXPECT_NE(errors[0].find("damaged"), std::string::npos) << errors[0];
    EXPECT_NE(errors[0].find("'CurrentTime'"), std::string::npos) << errors[0];

    SqlitePreferenceStore reopened(folder.Path(),
                                   [&](const std::string& error) { errors.push_back(error); });
    EXPECT_EQ(reopened.GetFloat("Money", 40.0f), 77.0f) << "the good rows are in the fresh file";
    // The bad row was not carried over, so reopening has nothing new to report.
    EXPECT_EQ(errors.size(), 1u);
}

TEST(ForeignPrefsFileTest, AFolderWhereTheFileBelongsIsMovedAsideAndSavingGoesOn) {
    testing::TempFolder folder;
    // The inner folder makes prefs.db a directory with content, so the check below can tell that
    // it was moved whole and not replaced by an empty one.
    fs::create_directories(folder.Path() / "prefs.db" / "inside");
    std::vector<std::string> errors;
    {
        SqlitePreferenceStore store(folder.Path(),
                                    [&](const std::string& error) { errors.push_back(error); });
        store.SetFloat("Money", 5.0f);
    }
    ASSERT_EQ(DamagedFilesIn(folder.Path()).size(), 1u);
    EXPECT_TRUE(fs::is_directory(DamagedFilesIn(folder.Path())[0] / "inside"));
    // This store's messages are ignored, so the count below covers the first opening only.
    SqlitePreferenceStore reopened(folder.Path(), [](const std::string&) {});
    EXPECT_EQ(reopened.GetFloat("Money", 40.0f), 5.0f);
    ASSERT_EQ(errors.size(), 1u);
    EXPECT_NE(errors[0].find("damaged"), std::string::npos) << errors[0];
}

TEST(EmptyPrefsFileTest, StartsFromDefaultsAndSaysSo) {
    testing::TempFolder folder;
    // SQLite itself accepts a file of zero bytes as a new, empty database, so the message has to
    // come from the store's own check.
    WriteBytes(folder.Path() / "prefs.db", "");
    std::vector<std::string> errors;
    SqlitePreferenceStore store(folder.Path(),
                                [&](const std::string& error) { errors.push_back(error); });
    EXPECT_EQ(store.GetFloat("Money", 40.0f), 40.0f);
    ASSERT_EQ(errors.size(), 1u);
    EXPECT_NE(errors[0].find("empty (0 bytes)"), std::string::npos) << errors[0];
}

// Writes to `file` fail from now on, through open handles too, whoever the user is.
bool SetImmutable(const fs::path& file, bool immutable) {
    // Reading is all the ioctl calls need, and it is also the only way to open a file that is
    // already immutable when the flag is to be cleared.
    const int fd = open(file.c_str(), O_RDONLY);
    if (fd < 0) {
        return false;
    }
    int flags = 0;
    // The present flags are read first so that only the immutable bit changes. If reading them
    // fails, the && below keeps the made-up value from being written.
    bool done = ioctl(fd, FS_IOC_GETFLAGS, &flags) == 0;
    flags = immutable ? (flags | FS_IMMUTABLE_FL) : (flags & ~FS_IMMUTABLE_FL);
    done = done && ioctl(fd, FS_IOC_SETFLAGS, &flags) == 0;
    close(fd);
    return done;
}

TEST(ReadOnlyPrefsFileTest, SaysAtTheTimeAndAtQuitThatProgressIsNotSaved) {
    testing::TempFolder folder;
    WriteHealthyFile(folder.Path());
    const std::vector<fs::path> files = {folder.Path() / "prefs.db",
                                         folder.Path() / "prefs.db-wal"};
    std::vector<std::string> errors;
    {
        // The store opens while the files are still writable, so the failure strikes a running
        // store and not its start.
        SqlitePreferenceStore store(folder.Path(),
                                    [&](const std::string& error) { errors.push_back(error); });
        bool readOnly = true;
        for (const auto& file : files) {
            // SetImmutable stands before the && so that each file is tried even after an earlier
            // one failed.
            readOnly = SetImmutable(file, true) && readOnly;
        }
        if (!readOnly) {
            // One of the files may have been changed before the other failed, and an immutable
            // file could not be deleted with the folder.
            for (const auto& file : files) {
                SetImmutable(file, false);
            }
            GTEST_SKIP() << "files cannot be made read-only here";
        }
        store.SetFloat("Money", 5000.0f);
        store.Save();
        ASSERT_EQ(errors.size(), 1u);
        EXPECT_NE(errors[0].find("progress is NOT being saved"), std::string::npos) << errors[0];
    }
    // Cleared only after the store has closed, so that its last attempt to save still meets files
    // that refuse writes.
    for (const auto& file : files) {
        SetImmutable(file, false);
    }
    // The second message came from the store's destructor at the end of the scope above.
    ASSERT_EQ(errors.size(), 2u);
    EXPECT_NE(errors[1].find("NOT saved"), std::string::npos) << errors[1];
}

TEST(MoveDamagedFileAsideTest, NamesTheCopyByUtcTimeAndNeverOverwritesAnEarlierOne) {
    shoal::testing::TempFolder folder;
    const auto file = folder.Path() / "prefs.db";
    // 2024-01-31 18:05:09 UTC
    const std::chrono::system_clock::time_point when{std::chrono::seconds{1706724309}};

    WriteBytes(file, "first");
    WriteBytes(file.string() + "-wal", "first wal");
    WriteBytes(file.string() + "-shm", "first shm");
    const auto first = MoveDamagedFileAside(file, when);
    // The same path and the same time again, so the plain name is already taken and the second
    // copy gets "-2" appended.
    WriteBytes(file, "second");
    const auto second = MoveDamagedFileAside(file, when);

    EXPECT_EQ(first, folder.Path() / "prefs.db.damaged-20240131T180509Z");
    EXPECT_EQ(second, folder.Path() / "prefs.db.damaged-20240131T180509Z-2");
    EXPECT_EQ(ReadBytes(first), "first");
    EXPECT_EQ(ReadBytes(first.string() + "-wal"), "first wal");
    EXPECT_EQ(ReadBytes(first.string() + "-shm"), "first shm");
    EXPECT_EQ(ReadBytes(second), "second");
    // The files are moved, not copied: nothing is left under the original names, side files
    // included.
    EXPECT_FALSE(fs::exists(file));
    EXPECT_FALSE(fs::exists(file.string() + "-wal"));
    EXPECT_FALSE(fs::exists(file.string() + "-shm"));
}

}  // namespace
}  // namespace shoal::engine
