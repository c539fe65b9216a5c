#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/storage/InMemoryPreferenceStore.h"
#include "engine/storage/SqlitePreferenceStore.h"
#include "tests/support/TempFolder.h"

namespace shoal::engine {
namespace {

using platform::IPreferenceStore;

class InMemoryStoreMaker {
  public:
    std::unique_ptr<IPreferenceStore> Make() { return std::make_unique<InMemoryPreferenceStore>(); }
};

// Each store gets a folder of its own; the folders outlive the stores made from them.
class SqliteStoreMaker {
  public:
    std::unique_ptr<IPreferenceStore> Make() {
        const auto& folder = folders_.emplace_back(std::make_unique<shoal::testing::TempFolder>());
        return std::make_unique<SqlitePreferenceStore>(
            folder->Path(), [](const std::string& error) { ADD_FAILURE() << error; });
    }

  private:
    std::vector<std::unique_ptr<shoal::testing::TempFolder>> folders_;
};

template <class Maker>
class PreferenceStoreContractTest : public ::testing::Test {
  protected:
    Maker maker_;
    std::unique_ptr<IPreferenceStore> store_ = maker_.Make();
};

using StoreMakers = ::testing::Types<InMemoryStoreMaker, SqliteStoreMaker>;
TYPED_TEST_SUITE(PreferenceStoreContractTest, StoreMakers);

// What the store holds under kKey after `write`, seen through every typed read with a default
// that no case writes.
struct ReadCase {
    const char* scenario;
    std::function<void(IPreferenceStore&)> write;
    int expectedInt;
    float expectedFloat;
    std::string expectedString;
    bool expectedHasKey;
};

constexpr const char* kKey = "Money";
constexpr int kIntDefault = -7;
constexpr float kFloatDefault = -7.5f;
const std::string kStringDefault = "default";

std::vector<ReadCase> ReadCases() {
    return {
        {"a missing key reads as every default", [](IPreferenceStore&) {}, kIntDefault,
         kFloatDefault, kStringDefault, false},
        {"an int reads only as an int", [](IPreferenceStore& s) { s.SetInt(kKey, 42); }, 42,
         kFloatDefault, kStringDefault, true},
        {"a float reads only as a float", [](IPreferenceStore& s) { s.SetFloat(kKey, 2.5f); },
         kIntDefault, 2.5f, kStringDefault, true},
        {"a string of digits stays a string", [](IPreferenceStore& s) { s.SetString(kKey, "12"); },
         kIntDefault, kFloatDefault, "12", true},
        {"an empty string is a value, not a missing key",
         [](IPreferenceStore& s) { s.SetString(kKey, ""); }, kIntDefault, kFloatDefault, "", true},
        {"zero is a value, not a missing key", [](IPreferenceStore& s) { s.SetInt(kKey, 0); }, 0,
         kFloatDefault, kStringDefault, true},
        {"a later write of another type replaces the type",
         [](IPreferenceStore& s) {
             s.SetInt(kKey, 1);
             s.SetFloat(kKey, 3.25f);
         },
         kIntDefault, 3.25f, kStringDefault, true},
        {"a string replaced by an int",
         [](IPreferenceStore& s) {
             s.SetString(kKey, "text");
             s.SetInt(kKey, -3);
         },
         -3, kFloatDefault, kStringDefault, true},
        {"a deleted key reads as every default",
         [](IPreferenceStore& s) {
             s.SetFloat(kKey, 40.0f);
             s.DeleteKey(kKey);
         },
         kIntDefault, kFloatDefault, kStringDefault, false},
        {"a key written again after its deletion",
         [](IPreferenceStore& s) {
             s.SetInt(kKey, 5);
             s.DeleteKey(kKey);
             s.SetString(kKey, "back");
         },
         kIntDefault, kFloatDefault, "back", true},
        {"a key that differs only by case or a leading blank is another key",
         [](IPreferenceStore& s) {
             s.SetInt("money", 1);
             s.SetInt(" Money", 2);
             s.SetInt("Money ", 3);
         },
         kIntDefault, kFloatDefault, kStringDefault, false},
        {"deleting a missing key changes nothing",
         [](IPreferenceStore& s) {
             s.SetInt(kKey, 9);
             s.DeleteKey("Money2");
         },
         9, kFloatDefault, kStringDefault, true},
    };
}

TYPED_TEST(PreferenceStoreContractTest, TypedReadsFollowTheTypeOfTheLastWrite) {
    for (const ReadCase& c : ReadCases()) {
        SCOPED_TRACE(c.scenario);
        auto store = this->maker_.Make();
        c.write(*store);
        EXPECT_EQ(store->GetInt(kKey, kIntDefault), c.expectedInt);
        EXPECT_EQ(store->GetFloat(kKey, kFloatDefault), c.expectedFloat);
        EXPECT_EQ(store->GetString(kKey, kStringDefault), c.expectedString);
        EXPECT_EQ(store->HasKey(kKey), c.expectedHasKey);
    }
}

TYPED_TEST(PreferenceStoreContractTest, DefaultsOfTheInterfaceAreZeroAndEmpty) {
    EXPECT_EQ(this->store_->GetInt("missing"), 0);
    EXPECT_EQ(this->store_->GetFloat("missing"), 0.0f);
    EXPECT_EQ(this->store_->GetString("missing"), "");
}

TYPED_TEST(PreferenceStoreContractTest, DeleteKeyRemovesOnlyThatKey) {
    const std::string prefix = " kslfnsdkflnsdlfksdnlfkvsdflvfsflkn";
    this->store_->SetInt(prefix + "Lake1", 1);
    this->store_->SetInt(prefix + "Lake2", 1);
    this->store_->SetFloat("Money", 40.0f);

    this->store_->DeleteKey(prefix + "Lake1");

    EXPECT_FALSE(this->store_->HasKey(prefix + "Lake1"));
    EXPECT_TRUE(this->store_->HasKey(prefix + "Lake2"));
    EXPECT_EQ(this->store_->GetFloat("Money"), 40.0f);
}

}  // namespace
}  // namespace shoal::engine
