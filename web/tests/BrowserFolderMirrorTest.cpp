/*
 * Checks that BrowserFolderMirror carries a folder's files from one page load to the next through
 * its stored record. A test writes files under one temporary folder and flushes, then makes a
 * mirror over a second folder with the same records and looks at what appeared. Making the mirror
 * is what restores the files, so some tests create one and drop it at once. The hostile cases
 * place a record by hand and expect nothing from it on disk.
 */
#include "web/platform/BrowserFolderMirror.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "tests/support/CaseName.h"
#include "tests/support/TempFolder.h"
#include "web/tests/MemoryRecords.h"

namespace shoal::web {
namespace {

void WriteFile(const std::filesystem::path& file, const std::string& bytes) {
    // The stream below creates a file but no folders, so a path such as
    // vendors/consent-answer.json needs its parent first.
    std::filesystem::create_directories(file.parent_path());
    // The temporary stream closes at the end of the statement, so the bytes are in the file before
    // a test goes on to flush.
    std::ofstream(file, std::ios::binary | std::ios::trunc) << bytes;
}

// A missing file reads as an empty string, so tests compare with non-empty contents or ask
// exists() instead.
std::string ReadFile(const std::filesystem::path& file) {
    std::ifstream in(file, std::ios::binary);
    std::ostringstream bytes;
    bytes << in.rdbuf();
    return bytes.str();
}

// Each page load starts with an empty folder in memory; the records are what the browser kept.
class BrowserFolderMirrorTest : public ::testing::Test {
  protected:
    BrowserFolderMirror Mirror(const std::filesystem::path& folder) {
        // "sinks" is the folder the mirror is told to skip;
        // SkippedFoldersAndLargeFilesStayInMemory depends on it.
        return BrowserFolderMirror(records, folder, {"sinks"},
                                   [this](const std::string& line) { reports.push_back(line); });
    }

    MemoryRecords records;
    std::vector<std::string> reports;
    testing::TempFolder firstLoad;
    testing::TempFolder secondLoad;
};

TEST_F(BrowserFolderMirrorTest, TheNextLoadFindsTheFilesAsTheyWereAtTheLastFlush) {
    // The explicit length keeps the leading zero byte, at which a plain literal would end. 0xff is
    // not valid UTF-8, so the file also shows that bytes are not treated as text.
    const std::string binary("\x00\xff\x10 answer\n", 10);
    {
        BrowserFolderMirror mirror = Mirror(firstLoad.Path());
        WriteFile(firstLoad.Path() / "device-id", "0123abcd\n");
        WriteFile(firstLoad.Path() / "vendors" / "consent-answer.json", binary);
        WriteFile(firstLoad.Path() / "gone", "removed before the flush");
        std::filesystem::remove(firstLoad.Path() / "gone");
        EXPECT_TRUE(mirror.Flush());
    }
    BrowserFolderMirror mirror = Mirror(secondLoad.Path());
    EXPECT_EQ(ReadFile(secondLoad.Path() / "device-id"), "0123abcd\n");
    EXPECT_EQ(ReadFile(secondLoad.Path() / "vendors" / "consent-answer.json"), binary);
    EXPECT_FALSE(std::filesystem::exists(secondLoad.Path() / "gone"));
    EXPECT_TRUE(reports.empty());
}

TEST_F(BrowserFolderMirrorTest, AChangeIsStoredAtTheNextFlushAndNothingElseIs) {
    BrowserFolderMirror mirror = Mirror(firstLoad.Path());
    WriteFile(firstLoad.Path() / "stall", "1");
    ASSERT_TRUE(mirror.Flush());
    const int writes = records.writes;
    EXPECT_TRUE(mirror.Flush());
    EXPECT_EQ(records.writes, writes) << "an unchanged folder is not stored again";
    // The file is already in the stored record, so the next flush must notice its absence and
    // store the folder without it.
    std::filesystem::remove(firstLoad.Path() / "stall");
    EXPECT_TRUE(mirror.Flush());
    Mirror(secondLoad.Path());
    EXPECT_FALSE(std::filesystem::exists(secondLoad.Path() / "stall")) << "a removal is kept too";
}

TEST_F(BrowserFolderMirrorTest, SkippedFoldersAndLargeFilesStayInMemory) {
    BrowserFolderMirror mirror = Mirror(firstLoad.Path());
    WriteFile(firstLoad.Path() / "sinks" / "firebase.jsonl", "{}\n");
    // One byte over the limit, the smallest size that must be left out.
    WriteFile(firstLoad.Path() / "huge", std::string(BrowserFolderMirror::kLargestFile + 1, 'x'));
    WriteFile(firstLoad.Path() / "small", "kept");
    // Leaving a large file out does not make a flush fail. The second flush shows that the report
    // is not repeated, and a total of one report means the skipped folder causes none.
    EXPECT_TRUE(mirror.Flush());
    EXPECT_TRUE(mirror.Flush());
    EXPECT_EQ(reports.size(), 1u) << "the large file is reported once";
    Mirror(secondLoad.Path());
    EXPECT_EQ(ReadFile(secondLoad.Path() / "small"), "kept");
    EXPECT_FALSE(std::filesystem::exists(secondLoad.Path() / "huge"));
    EXPECT_FALSE(std::filesystem::exists(secondLoad.Path() / "sinks"));
}

// `name` labels the case in the test's name; `text` is put into storage exactly as given.
struct HostileRecord {
    std::string name;
    std::string text;
};

class HostileFolderRecordTest : public BrowserFolderMirrorTest,
                                public ::testing::WithParamInterface<HostileRecord> {};

// A record that would write outside the folder, or cannot be read, restores nothing.
TEST_P(HostileFolderRecordTest, RestoresNothingAndIsKeptAside) {
    records.records[BrowserFolderMirror::kRecordName] = GetParam().text;
    // The folder sits one level below the temporary one, so "../escaped" would land where the test
    // can look for it and still be cleaned up with the rest.
    const std::filesystem::path folder = firstLoad.Path() / "data";
    Mirror(folder);
    // In most cases "ok" is a valid entry beside a bad one, so its absence shows that a single bad
    // entry refuses the whole record.
    EXPECT_FALSE(std::filesystem::exists(folder / "ok"));
    EXPECT_FALSE(std::filesystem::exists(firstLoad.Path() / "escaped"));
    EXPECT_EQ(records.Read(std::string(BrowserFolderMirror::kRecordName) + ".damaged"),
              GetParam().text);
    EXPECT_EQ(reports.size(), 1u);
}

// "b2s=" decodes to "ok" and "eA==" to "x", so in the first three cases only the path is wrong.
INSTANTIATE_TEST_SUITE_P(
    Cases, HostileFolderRecordTest,
    ::testing::Values(
        HostileRecord{"ParentFolder", R"({"version":1,"files":{"ok":"b2s=","../escaped":"eA=="}})"},
        HostileRecord{"Absolute", R"({"version":1,"files":{"ok":"b2s=","/tmp/escaped":"eA=="}})"},
        HostileRecord{"DotPart", R"({"version":1,"files":{"ok":"b2s=","a/./b":"eA=="}})"},
        HostileRecord{"NotBase64", R"({"version":1,"files":{"ok":"b2s=","x":"***"}})"},
        HostileRecord{"NotText", R"({"version":1,"files":{"ok":"b2s=","x":5}})"},
        HostileRecord{"OtherVersion", R"({"version":2,"files":{"ok":"b2s="}})"},
        HostileRecord{"NotJson", "ok=b2s="}),
    [](const auto& info) { return testing::CaseName(info.param.name); });

}  // namespace
}  // namespace shoal::web
