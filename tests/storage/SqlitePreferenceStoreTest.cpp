/*
 * Checks the SQLite store through real files in a temporary folder. Most tests write through one
 * store and judge the result through a second one on the same folder, so the answer has to come
 * from the file and not from the writer's memory. When the first store is closed or saved is
 * therefore part of what each test proves. Reported errors are collected in the fixture, and
 * several tests also require that list to be empty.
 */
#include <gtest/gtest.h>

#include <bit>
#include <chrono>
#include <cstdint>
#include <fstream>
#include <limits>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "engine/storage/SqlitePreferenceStore.h"
#include "tests/support/TempFolder.h"

namespace shoal::engine {
namespace {

using namespace std::chrono_literals;

class SqlitePreferenceStoreTest : public ::testing::Test {
  protected:
    // Each call opens another store on the same folder, whether or not an earlier one is still
    // open. The callback captures this, which is sound because the stores are locals of the test
    // body and are destroyed before the fixture's members.
    std::unique_ptr<SqlitePreferenceStore> Open() {
        return std::make_unique<SqlitePreferenceStore>(folder_.Path(),
                                                       [this](const std::string& error) {
                                                           std::lock_guard lock(errorsMutex_);
                                                           errors_.push_back(error);
                                                       });
    }

    // Returns a copy made under the lock, so a test can inspect it while a store that is still
    // open goes on reporting from another thread.
    std::vector<std::string> Errors() {
        std::lock_guard lock(errorsMutex_);
        return errors_;
    }

    shoal::testing::TempFolder folder_;
    std::mutex errorsMutex_;
    std::vector<std::string> errors_;
};

const std::string kBoolPrefix = " kslfnsdkflnsdlfksdnlfkvsdflvfsflkn";

struct StringCase {
    std::string key;
    std::string value;
};

// The strings with a nul inside carry explicit lengths, as construction from a plain literal would
// stop at the first nul: 10 is 3 letters, the nul and 6 letters, and 4 is a, nul, b, nul. The list
// is built anew on each call with the same content, so the writing and the reading loop see equal
// pairs.
std::vector<StringCase> OddStrings() {
    return {
        {kBoolPrefix + "Lake1", "1"},
        {"akfmlkdsfghjfjt6.,tf6tn" + std::string("Lake2"), "comma, dot. digits 6"},
        {"it's \"quoted\"; DROP TABLE prefs; --", "O'Brien said \"hi\""},
        {"рыба🐟", "улов 🎣 ∑"},
        {"", "empty key"},
        {"trailing blank ", " leading blank"},
        {std::string("nul\0inside", 10), std::string("a\0b\0", 4)},
        {"not utf-8", "\xff\xfe\x80 bytes"},
        {"007", "007"},
        {"long", std::string(100000, 'x')},
        {"LastTimeInGame", "2024-01-31 18:05:09Z"},
    };
}

// These values expose a detour through text or a careless conversion. 1234567.875f is exact, since
// floats of that size are 0.125 apart, but needs ten digits in decimal. 16777217.0f is already
// rounded to 16777216 by the compiler, and that is the value expected back.
std::vector<float> OddFloats() {
    return {
        40.0f,
        0.1f,
        -0.0f,
        std::numeric_limits<float>::denorm_min(),
        std::numeric_limits<float>::max(),
        std::numeric_limits<float>::lowest(),
        std::numeric_limits<float>::infinity(),
        -std::numeric_limits<float>::infinity(),
        std::bit_cast<float>(std::uint32_t{0x7fc12345}),  // a quiet NaN with a payload
        std::bit_cast<float>(std::uint32_t{0xffa00001}),  // a negative signalling NaN
        16777217.0f,
        1234567.875f,
    };
}

std::vector<int> OddInts() {
    return {0, -1, 1, std::numeric_limits<int>::min(), std::numeric_limits<int>::max(), 40};
}

TEST_F(SqlitePreferenceStoreTest, AReopenedStoreReadsEveryValueBackExactly) {
    const auto floats = OddFloats();
    const auto ints = OddInts();
    {
        auto store = Open();
        for (const StringCase& c : OddStrings()) {
            store->SetString(c.key, c.value);
        }
        for (std::size_t i = 0; i < floats.size(); ++i) {
            store->SetFloat("float" + std::to_string(i), floats[i]);
        }
        for (std::size_t i = 0; i < ints.size(); ++i) {
            store->SetInt("int" + std::to_string(i), ints[i]);
        }
    }  // no Save: closing the store is enough

    auto store = Open();
    for (const StringCase& c : OddStrings()) {
        SCOPED_TRACE("key \"" + c.key + "\"");
        EXPECT_EQ(store->GetString(c.key, "missing"), c.value);
    }
    for (std::size_t i = 0; i < floats.size(); ++i) {
        SCOPED_TRACE("float " + std::to_string(i));
        // Compares bits, because a NaN is unequal to itself and -0.0f equals 0.0f, so a float
        // comparison would fail on the first and miss a lost sign on the second. The default 7.0f
        // is not among the floats, so a missing key fails too.
        EXPECT_EQ(std::bit_cast<std::uint32_t>(store->GetFloat("float" + std::to_string(i), 7.0f)),
                  std::bit_cast<std::uint32_t>(floats[i]));
    }
    for (std::size_t i = 0; i < ints.size(); ++i) {
        EXPECT_EQ(store->GetInt("int" + std::to_string(i), 7), ints[i]);
    }
    EXPECT_TRUE(Errors().empty());
}

TEST_F(SqlitePreferenceStoreTest, TypesAndDeletionsSurviveAReopen) {
    {
        auto store = Open();
        store->SetInt("Money", 1);
        store->SetFloat("Money", 40.5f);  // the last type written is the one kept
        store->SetInt("CurrentCamera", 2);
        store->DeleteKey("CurrentCamera");
        store->SetString("removed later", "x");
        store->Save();
        // Comes after the Save, so only closing the store can bring this deletion to the file.
        store->DeleteKey("removed later");
    }
    auto store = Open();
    EXPECT_EQ(store->GetFloat("Money", 0.0f), 40.5f);
    // The int 1 must not survive beneath the float, so this read falls back to its default of -1.
    EXPECT_EQ(store->GetInt("Money", -1), -1);
    EXPECT_FALSE(store->HasKey("CurrentCamera"));
    EXPECT_FALSE(store->HasKey("removed later"));
}

TEST_F(SqlitePreferenceStoreTest, WritesReachTheFileWithoutSave) {
    // Stays open until the end of the test, so its destructor cannot be what brings the writes to
    // the file.
    auto writer = Open();
    writer->SetFloat("Money", 123.5f);
    writer->SetString("msdkfjnskjvnbsdjfasf", "Lake3");

    // A second store on the same file sees only what the first one committed. The real bound is
    // measured by the crash test and the benchmark; this only proves the write arrives unprompted.
    const auto deadline = std::chrono::steady_clock::now() + 10s;
    bool arrived = false;
    while (!arrived && std::chrono::steady_clock::now() < deadline) {
        std::this_thread::sleep_for(10ms);
        auto reader = Open();
        // Both values are required: Money alone would not show that a write following right behind
        // another one arrives as well.
        arrived = reader->GetFloat("Money", 0.0f) == 123.5f &&
                  reader->GetString("msdkfjnskjvnbsdjfasf", "") == "Lake3";
    }
    EXPECT_TRUE(arrived);
    EXPECT_TRUE(Errors().empty());
}

TEST_F(SqlitePreferenceStoreTest, SaveReturnsOnlyOnceTheWritesAreInTheFile) {
    auto writer = Open();
    // The first write of an idle store is committed at once; the ones right after it would wait
    // for the next commit interval, unless Save commits them itself.
    writer->SetInt("CurrentLevelTimePlay", 1);
    writer->SetInt("CurrentLevelTimePlay", 2);
    writer->SetString("LastTimeInGame", "2024-01-31 18:05:09Z");
    writer->Save();

    // The writer is still open here, so these values got into the file through commits and not
    // through closing. Reading 2 instead of 1 shows that Save covered the later write.
    auto reader = Open();
    EXPECT_EQ(reader->GetInt("CurrentLevelTimePlay", 0), 2);
    EXPECT_EQ(reader->GetString("LastTimeInGame", ""), "2024-01-31 18:05:09Z");
}

TEST_F(SqlitePreferenceStoreTest, ConcurrentWritersAndSavesLeaveTheLatestValuesOnDisk) {
    constexpr int kThreads = 4;
    constexpr int kWritesPerThread = 3000;
    float lastShared = 0.0f;
    {
        auto store = Open();
        std::vector<std::thread> writers;
        for (int t = 0; t < kThreads; ++t) {
            writers.emplace_back([&store, t] {
                const std::string key = "writer" + std::to_string(t);
                for (int i = 1; i <= kWritesPerThread; ++i) {
                    store->SetInt(key, i);
                    // Each thread writes its own range, 1 to 3000 for thread 0 and 9001 to 12000
                    // for thread 3. No value occurs twice, and all are small enough for a float to
                    // hold exactly.
                    store->SetFloat("shared", static_cast<float>(t * kWritesPerThread + i));
                    if (i % 500 == 0) {
                        store->Save();
                    }
                    // No other thread writes this key, so the read must give i even while other
                    // threads write and save.
                    EXPECT_EQ(store->GetInt(key, 0), i);
                }
            });
        }
        for (auto& thread : writers) {
            thread.join();
        }
        // Which thread writes last is open, so the expected value is read after the joins. It is
        // the final write of one thread: 3000, 6000, 9000 or 12000.
        lastShared = store->GetFloat("shared", 0.0f);
    }
    auto store = Open();
    for (int t = 0; t < kThreads; ++t) {
        EXPECT_EQ(store->GetInt("writer" + std::to_string(t), 0), kWritesPerThread);
    }
    EXPECT_EQ(store->GetFloat("shared", 0.0f), lastShared);
    EXPECT_TRUE(Errors().empty());
}

TEST_F(SqlitePreferenceStoreTest, AFolderThatCannotBeUsedKeepsValuesInMemoryAndSaysSo) {
    const auto notAFolder = folder_.Path() / "a file";
    // The temporary stream closes at the end of this statement, so a regular file stands where the
    // store expects a folder.
    std::ofstream(notAFolder) << "in the way";
    SqlitePreferenceStore store(notAFolder, [this](const std::string& error) {
        std::lock_guard lock(errorsMutex_);
        errors_.push_back(error);
    });

    store.SetFloat("Money", 12.0f);
    store.Save();

    EXPECT_EQ(store.GetFloat("Money", 40.0f), 12.0f);
    // Stops the test before Errors()[0] could read an empty list. The count is taken with the
    // store still open, after a write and a Save, so neither may add a second message.
    ASSERT_EQ(Errors().size(), 1u);
    EXPECT_NE(Errors()[0].find("cannot be used"), std::string::npos) << Errors()[0];
    EXPECT_NE(Errors()[0].find("memory only"), std::string::npos) << Errors()[0];
}

}  // namespace
}  // namespace shoal::engine
