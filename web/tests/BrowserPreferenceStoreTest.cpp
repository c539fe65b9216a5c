/*
 * Checks how BrowserPreferenceStore keeps the saved game across page loads, over records in
 * memory. Stores opened by one test share the fixture's records, so a later one stands for a
 * reloaded page. The write counter and the list of reports show what the store did besides
 * returning values: when it wrote, and what it complained of. The damaged cases put a text in
 * storage first and expect a store with defaults.
 */
#include "web/platform/BrowserPreferenceStore.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <vector>

#include "tests/support/CaseName.h"
#include "web/tests/MemoryRecords.h"

namespace shoal::web {
namespace {

class BrowserPreferenceStoreTest : public ::testing::Test {
  protected:
    BrowserPreferenceStore Open() {
        return BrowserPreferenceStore(records,
                                      [this](const std::string& line) { reports.push_back(line); });
    }

    MemoryRecords records;
    // Collects lines from every store the test opens, so a count of one covers reloads too.
    std::vector<std::string> reports;
};

TEST_F(BrowserPreferenceStoreTest, AWriteIsReadAtOnceAndReachesStorageAtTheFlush) {
    BrowserPreferenceStore store = Open();
    store.SetInt("Money", 1250);
    EXPECT_EQ(store.GetInt("Money"), 1250);
    EXPECT_FALSE(records.Read(BrowserPreferenceStore::kRecordName)) << "written before a flush";
    EXPECT_TRUE(store.Flush());
    EXPECT_TRUE(records.Read(BrowserPreferenceStore::kRecordName));
    EXPECT_EQ(records.writes, 1);
    EXPECT_TRUE(store.Flush());
    EXPECT_EQ(records.writes, 1) << "a flush with nothing new writes nothing";
}

TEST_F(BrowserPreferenceStoreTest, AReloadFindsEveryValueWithItsType) {
    {
        BrowserPreferenceStore store = Open();
        store.SetInt("Money", -7);
        store.SetFloat("Speed", 0.1f);
        // Non-ASCII letters and quotes must come through JSON's encoding and escaping unchanged.
        store.SetString("Name", "лето \"quoted\"");
        store.SetInt("Gone", 1);
        store.DeleteKey("Gone");
        store.Save();
    }
    BrowserPreferenceStore reloaded = Open();
    EXPECT_EQ(reloaded.GetInt("Money"), -7);
    // Exact equality is right here: a float widened to double, written and narrowed again is the
    // same float.
    EXPECT_EQ(reloaded.GetFloat("Speed"), 0.1f);
    EXPECT_EQ(reloaded.GetString("Name"), "лето \"quoted\"");
    EXPECT_FALSE(reloaded.HasKey("Gone"));
    // "Speed" holds 0.1f, so asking for an int gives the caller's default of 3, not a converted 0.
    EXPECT_EQ(reloaded.GetInt("Speed", 3), 3) << "a float is not read as an int";
    EXPECT_TRUE(reports.empty());
}

TEST_F(BrowserPreferenceStoreTest, AFloatThatIsNoNumberDoesNotCostTheRestOfTheSavedGame) {
    {
        BrowserPreferenceStore store = Open();
        store.SetInt("Money", 900);
        // JSON has no number for NaN or infinity, so these values need a form of their own in the
        // record to come back.
        store.SetFloat("Broken", std::numeric_limits<float>::quiet_NaN());
        store.SetFloat("Far", -std::numeric_limits<float>::infinity());
        store.Save();
    }
    BrowserPreferenceStore reloaded = Open();
    EXPECT_EQ(reloaded.GetInt("Money"), 900);
    // NaN is unequal even to itself, so EXPECT_EQ could not check this.
    EXPECT_TRUE(std::isnan(reloaded.GetFloat("Broken")));
    EXPECT_EQ(reloaded.GetFloat("Far"), -std::numeric_limits<float>::infinity());
    // reports[0] is evaluated only when the expectation fails, which is just when the list has an
    // element.
    EXPECT_TRUE(reports.empty()) << reports[0];
}

TEST_F(BrowserPreferenceStoreTest, ARefusedWriteStaysPendingAndIsReportedOnce) {
    BrowserPreferenceStore store = Open();
    records.refuse = true;
    store.SetInt("Boats", 3);
    EXPECT_FALSE(store.Flush());
    // The value changes between two refused flushes, so the final 4 shows that the newest value is
    // written, not the one first refused.
    store.SetInt("Boats", 4);
    EXPECT_FALSE(store.Flush());
    EXPECT_EQ(reports.size(), 1u);
    records.refuse = false;
    EXPECT_TRUE(store.Flush());
    EXPECT_EQ(Open().GetInt("Boats"), 4);
}

struct DamagedRecord {
    std::string name;
    std::string text;
};

// Reuses the fixture's records and reports, and runs the test below once for each stored text.
class DamagedRecordTest : public BrowserPreferenceStoreTest,
                          public ::testing::WithParamInterface<DamagedRecord> {};

TEST_P(DamagedRecordTest, IsKeptAsideAndReportedAndTheGameStartsFromDefaults) {
    records.records[BrowserPreferenceStore::kRecordName] = GetParam().text;
    BrowserPreferenceStore store = Open();
    EXPECT_FALSE(store.HasKey("Money"));
    EXPECT_EQ(records.Read(std::string(BrowserPreferenceStore::kRecordName) + ".damaged"),
              GetParam().text);
    ASSERT_EQ(reports.size(), 1u);
    EXPECT_NE(reports[0].find("damaged"), std::string::npos) << reports[0];

    // The next damage does not overwrite the first one kept aside.
    records.records[BrowserPreferenceStore::kRecordName] = "{";
    // A temporary store is enough, since the record is loaded while the store is being made.
    Open();
    EXPECT_EQ(records.Read(std::string(BrowserPreferenceStore::kRecordName) + ".damaged"),
              GetParam().text);
}

// Each text breaks one rule of the format. "Truncated" lacks its last two braces, 99999999999 is
// above the int limit of 2147483647, 1e300 is beyond the float range, and "TwoTypes" gives one key
// two typed values. The version must be an integer, so both 3.4e39 and the text "1" are refused.
INSTANTIATE_TEST_SUITE_P(
    Cases, DamagedRecordTest,
    ::testing::Values(
        DamagedRecord{"NotJson", "Money=5"},
        DamagedRecord{"Truncated", R"({"version":1,"values":{"Money":{"int":5})"},
        DamagedRecord{"OtherVersion", R"({"version":2,"values":{}})"},
        DamagedRecord{"UnknownType", R"({"version":1,"values":{"Money":{"long":5}}})"},
        DamagedRecord{"TextForInt", R"({"version":1,"values":{"Money":{"int":"5"}}})"},
        DamagedRecord{"TwoTypes", R"({"version":1,"values":{"Money":{"int":5,"float":1}}})"},
        DamagedRecord{"IntTooLarge", R"({"version":1,"values":{"Money":{"int":99999999999}}})"},
        DamagedRecord{"FloatTooLarge", R"({"version":1,"values":{"Speed":{"float":1e300}}})"},
        DamagedRecord{"VersionTooLarge", R"({"version":3.4e39,"values":{}})"},
        DamagedRecord{"VersionAsText", R"({"version":"1","values":{}})"}),
    [](const auto& info) { return testing::CaseName(info.param.name); });

}  // namespace
}  // namespace shoal::web
