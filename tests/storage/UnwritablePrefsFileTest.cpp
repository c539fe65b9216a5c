// A save the system lets this player read but not write, or not open at all, is no damaged save:
// the store reads what it can, plays on in memory, says so once, and leaves the file as it was.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <memory>
#include <string>
#include <vector>

#include "engine/storage/SqlitePreferenceStore.h"
#include "tests/storage/FaultyDisk.h"
#include "tests/support/TempFolder.h"

namespace shoal::engine {
namespace {

namespace fs = std::filesystem;
using testing::DiskFault;
using testing::FaultyDisk;

constexpr float kSavedWallet = 12345.6f;

// A file that cannot be opened gives an empty string, not an error, so the test calls this only
// while no fault is in force.
std::string ReadBytes(const fs::path& file) {
    std::ifstream in(file, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

std::vector<std::string> DamagedCopies(const fs::path& folder) {
    std::vector<std::string> found;
    for (const auto& entry : fs::directory_iterator(folder)) {
        if (entry.path().filename().string().find("damaged") != std::string::npos) {
            found.push_back(entry.path().filename().string());
        }
    }
    return found;
}

struct UnwritableCase {
    const char* name;
    DiskFault fault;
    // 40 stands for a save that could not be read, as it is the default the test passes to
    // GetFloat.
    float walletRead;  // what the game starts from
    // A part of the expected message. "ermission denied" leaves out its first letter so that
    // either capitalisation matches.
    const char* reason;
};

void PrintTo(const UnwritableCase& c, std::ostream* out) {
    *out << c.name;
}

class UnwritablePrefsFile : public ::testing::TestWithParam<UnwritableCase> {
  protected:
    void SetUp() override {
        // Written on a healthy disk and closed when SetUp returns, so the test starts from a
        // finished file. The filler adds 300 values of 100 characters, 30,000 bytes, so the save
        // is more than a single small row.
        SqlitePreferenceStore store(folder_.Path());
        store.SetFloat("Money", kSavedWallet);
        for (int i = 0; i < 300; ++i) {
            store.SetString("filler" + std::to_string(i), std::string(100, 'f'));
        }
    }

    shoal::testing::TempFolder folder_;
    std::vector<std::string> errors_;
};

TEST_P(UnwritablePrefsFile, IsReadWithoutWritingAndNeverMovedAside) {
    const fs::path file = folder_.Path() / SqlitePreferenceStore::kFileName;
    const std::string savedBytes = ReadBytes(file);
    {
        // Declared before the store and so destroyed after it: the store still meets the fault
        // while closing, which is when the second error line is due.
        FaultyDisk disk(folder_.Path(), GetParam().fault);
        SqlitePreferenceStore store(folder_.Path(),
                                    [this](const std::string& error) { errors_.push_back(error); });
        EXPECT_EQ(store.GetFloat("Money", 40.0f), GetParam().walletRead);
        ASSERT_EQ(errors_.size(), 1u);
        EXPECT_NE(errors_[0].find("progress is NOT being saved"), std::string::npos) << errors_[0];
        EXPECT_NE(errors_[0].find(GetParam().reason), std::string::npos) << errors_[0];
        EXPECT_EQ(errors_[0].find("damaged"), std::string::npos) << errors_[0];

        // Play goes on in memory.
        store.SetFloat("Money", 99.0f);
        // Must neither reach the file nor add an error line of its own, as the total after closing
        // is two.
        store.Save();
        EXPECT_EQ(store.GetFloat("Money", 40.0f), 99.0f);
    }
    EXPECT_EQ(errors_.size(), 2u) << "one line at the start and one at quitting";
    EXPECT_TRUE(DamagedCopies(folder_.Path()).empty());
    // Compares inside EXPECT_TRUE, so a failure does not print the whole binary file twice.
    EXPECT_TRUE(ReadBytes(file) == savedBytes) << "the save was written over";

    // Once the system lets the player write again, the save is there as it was.
    SqlitePreferenceStore healthy(folder_.Path(), [](const std::string&) {});
    // Getting the saved wallet and not 99 shows that the value set during the fault stayed in
    // memory and was not written later.
    EXPECT_EQ(healthy.GetFloat("Money", 40.0f), kSavedWallet);
}

// The last argument turns each case's name into part of the test's name, where GoogleTest accepts
// only letters, digits and underscores. With a full disk reading still works, so that case expects
// the saved wallet.
INSTANTIATE_TEST_SUITE_P(
    Faults, UnwritablePrefsFile,
    ::testing::Values(
        UnwritableCase{"AnotherUsersReadableFile", DiskFault::kReadOnlyFile, kSavedWallet,
                       "ermission denied"},
        UnwritableCase{"AnotherUsersUnreadableFile", DiskFault::kUnreadableFile, 40.0f,
                       "ermission denied"},
        UnwritableCase{"ReadOnlyFolder", DiskFault::kReadOnlyFolder, kSavedWallet, "readonly"},
        UnwritableCase{"FullDisk", DiskFault::kFullDisk, kSavedWallet, "No space left on device"}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace shoal::engine
