// A data folder that is damaged, taken over or out of room: the game starts, says what it cannot
// do, and keeps every good value it still has.
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <functional>
#include <string>

#include "engine/storage/SqlitePreferenceStore.h"
#include "faults/GameProcess.h"

namespace shoal::faults {
namespace {

namespace fs = std::filesystem;

constexpr const char* kOutbox = "vellora_outbox.sqlite3";
constexpr float kSavedWallet = 4432.0f;

struct Case {
    const char* name;
    // Damages the folder, which holds a saved game with the wallet at kSavedWallet.
    std::function<void(const fs::path&)> damage;
    // Whether the saved wallet is still there to read afterwards.
    bool walletSurvives = true;
    const char* shellPrefix = "";
    const char* waitsFor = nullptr;
    bool rightsMatter = false;  // root may write where the rights say no
    // What the game's last line says, for a save it can read but not write.
    const char* shows = nullptr;
};

void ReplaceByFolder(const fs::path& file) {
    fs::remove(file);
    fs::create_directories(file / "inside");
}

void Truncate(const fs::path& file) {
    fs::resize_file(file, fs::file_size(file) / 3);
}

void PrintTo(const Case& testCase, std::ostream* out) {
    *out << testCase.name;
}

class DataFolderFault : public ::testing::TestWithParam<Case> {
  protected:
    void SetUp() override {
        if (GetParam().waitsFor != nullptr) {
            GTEST_SKIP() << "waits for the fix of " << GetParam().waitsFor;
        }
        if (GetParam().rightsMatter && ::geteuid() == 0) {
            GTEST_SKIP() << "root writes to a read-only folder all the same";
        }
        engine::SqlitePreferenceStore store(data.path, [](const std::string&) {});
        store.SetFloat("Money", kSavedWallet);
        store.Save();
    }

    float SavedWallet() const {
        engine::SqlitePreferenceStore store(data.path, [](const std::string&) {});
        return store.GetFloat("Money", -1.0f);
    }

    DataFolder data;
};

TEST_P(DataFolderFault, TheGameStartsAndKeepsWhatIsGood) {
    GetParam().damage(data.path);
    const auto run = GameRun::Play(data.path, "--frames 120", GetParam().shellPrefix);
    fs::permissions(data.path, fs::perms::owner_all, fs::perm_options::add);
    ASSERT_EQ(run.exitCode, 0) << run.output;
    EXPECT_NE(run.output.find("played 120 frames"), std::string::npos) << run.output;
    if (GetParam().walletSurvives) {
        EXPECT_EQ(SavedWallet(), kSavedWallet) << run.output;
    }
    if (GetParam().shows != nullptr) {
        EXPECT_NE(run.output.find(GetParam().shows), std::string::npos) << run.output;
    }
}

INSTANTIATE_TEST_SUITE_P(
    EveryDamage, DataFolderFault,
    ::testing::Values(
        Case{"PrefsIsAFolder", [](const fs::path& d) { ReplaceByFolder(d / "prefs.db"); }, false},
        Case{"PrefsIsEmpty", [](const fs::path& d) { WriteText(d / "prefs.db", ""); }, false},
        Case{"PrefsIsTruncated", [](const fs::path& d) { Truncate(d / "prefs.db"); }, false},
        Case{"PrefsIsAPicture",
             [](const fs::path& d) {
                 WriteText(d / "prefs.db", "\x89PNG\r\n\x1a\n" + std::string(4000, '\x7f'));
             },
             false},
        Case{"CachedConfigurationIsAFolder",
             [](const fs::path& d) {
                 ReplaceByFolder(d / ("GameConfig_shoal-dev_" SHOAL_VERSION));
             }},
        Case{"CachedConfigurationIsEmpty",
             [](const fs::path& d) { WriteText(d / ("GameConfig_shoal-dev_" SHOAL_VERSION), ""); }},
        Case{"ProfileIsForeign",
             [](const fs::path& d) {
                 WriteText(d / "VelloraSettings.json", "<?xml version=\"1.0\"?><a/>");
             }},
        Case{"OutboxIsForeign",
             [](const fs::path& d) {
                 WriteText(d / kOutbox, "SQLite format 3" + std::string(5000, '\0'));
             }},
        Case{"OutboxIsAFolder", [](const fs::path& d) { ReplaceByFolder(d / kOutbox); }, true},
        Case{"FolderIsReadOnly",
             [](const fs::path& d) {
                 fs::permissions(d, fs::perms::owner_read | fs::perms::owner_exec);
             },
             true, "", nullptr, true, "with a wallet of 4.4k"},
        // A file size limit (16 blocks of 512 bytes) makes every write past 8 KiB fail as on a
        // full disk.
        Case{"DiskIsFull", [](const fs::path&) {}, true, "trap '' XFSZ; ulimit -f 16;", nullptr,
             false, "with a wallet of 4.4k"}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace shoal::faults
