/*
 * Runs one table of write sequences against a store built by the Maker and checks what the three
 * typed reads and HasKey then answer. The first suite asks the store that took the writes; the
 * second saves, closes and reopens it first, so the same table also covers what lasts between
 * launches. Both work through IPreferenceStore alone, and Reopen is called only by the second
 * suite.
 */
#pragma once

// What every preference store promises, in memory, in prefs.db or in the page's storage. An
// implementation's test file instantiates the suites with a maker:
//
//   struct Maker {
//       std::unique_ptr<platform::IPreferenceStore> Make();    // a store over fresh storage
//       std::unique_ptr<platform::IPreferenceStore> Reopen();  // for stores that persist: a new
//                                                              // store over the last one's
//   };
//
//   INSTANTIATE_TYPED_TEST_SUITE_P(Name, PreferenceStoreContract, ::testing::Types<Maker>);
//   INSTANTIATE_TYPED_TEST_SUITE_P(Name, PersistentPreferenceStoreContract, ...);
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/IPreferenceStore.h"

namespace shoal::testing {

using platform::IPreferenceStore;

template <class Maker>
class PreferenceStoreContract : public ::testing::Test {
  protected:
    // Order matters here: the initialiser of store_ calls maker_, and destruction runs backwards,
    // so the store closes while the maker and the storage it owns still exist. The tests reach
    // both through this->, because their base class depends on a template parameter.
    Maker maker_;
    std::unique_ptr<IPreferenceStore> store_ = maker_.Make();
};

TYPED_TEST_SUITE_P(PreferenceStoreContract);

// What the store holds under kKey after `write`, seen through every typed read with a default
// that no case writes.
struct ReadCase {
    const char* scenario;
    std::function<void(IPreferenceStore&)> write;
    // At most one of the three expected values differs from its default, since a key holds one
    // type at a time: after SetInt(kKey, 42) they are 42, -7.5 and "default".
    int expectedInt;
    float expectedFloat;
    std::string expectedString;
    bool expectedHasKey;
};

inline constexpr const char* kKey = "Money";
inline constexpr int kIntDefault = -7;
inline constexpr float kFloatDefault = -7.5f;
inline const std::string kStringDefault = "default";

inline std::vector<ReadCase> ReadCases() {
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
             // The float takes the place of the int instead of sitting beside it: GetInt must then
             // give -7, neither the old 1 nor 3.25 cut down to 3.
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
             // Keys compare exactly, without trimming or case folding, so after these three writes
             // "Money" itself is still missing.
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

TYPED_TEST_P(PreferenceStoreContract, TypedReadsFollowTheTypeOfTheLastWrite) {
    for (const ReadCase& c : ReadCases()) {
        SCOPED_TRACE(c.scenario);
        // The cases share kKey, so each needs an empty store. With one store for all, "back" from
        // an earlier case would still be there when a later one expects HasKey to be false.
        auto store = this->maker_.Make();
        c.write(*store);
        EXPECT_EQ(store->GetInt(kKey, kIntDefault), c.expectedInt);
        EXPECT_EQ(store->GetFloat(kKey, kFloatDefault), c.expectedFloat);
        EXPECT_EQ(store->GetString(kKey, kStringDefault), c.expectedString);
        EXPECT_EQ(store->HasKey(kKey), c.expectedHasKey);
    }
}

TYPED_TEST_P(PreferenceStoreContract, DefaultsOfTheInterfaceAreZeroAndEmpty) {
    // The pointer has the interface's type, so these one-argument calls use the defaults declared
    // there, whatever the concrete store declares.
    EXPECT_EQ(this->store_->GetInt("missing"), 0);
    EXPECT_EQ(this->store_->GetFloat("missing"), 0.0f);
    EXPECT_EQ(this->store_->GetString("missing"), "");
}

TYPED_TEST_P(PreferenceStoreContract, DeleteKeyRemovesOnlyThatKey) {
    // The two long keys differ only in their last character, so a deletion that matched by prefix
    // would take Lake2 along with Lake1.
    const std::string prefix = " kslfnsdkflnsdlfksdnlfkvsdflvfsflkn";
    this->store_->SetInt(prefix + "Lake1", 1);
    this->store_->SetInt(prefix + "Lake2", 1);
    this->store_->SetFloat("Money", 40.0f);

    this->store_->DeleteKey(prefix + "Lake1");

    EXPECT_FALSE(this->store_->HasKey(prefix + "Lake1"));
    EXPECT_TRUE(this->store_->HasKey(prefix + "Lake2"));
    EXPECT_EQ(this->store_->GetFloat("Money"), 40.0f);
}

REGISTER_TYPED_TEST_SUITE_P(PreferenceStoreContract, TypedReadsFollowTheTypeOfTheLastWrite,
                            DefaultsOfTheInterfaceAreZeroAndEmpty, DeleteKeyRemovesOnlyThatKey);

// Deriving shares the fixture but not the base suite's tests, so a store that persists has to
// instantiate both suites.
template <class Maker>
class PersistentPreferenceStoreContract : public PreferenceStoreContract<Maker> {
  protected:
    // The game is closed after a save and launched again.
    void Relaunch() {
        this->store_->Save();
        // The old store must be gone before Reopen runs. Assignment alone would build the new
        // store first, while the old one still had the storage open.
        this->store_.reset();
        this->store_ = this->maker_.Reopen();
    }
};

TYPED_TEST_SUITE_P(PersistentPreferenceStoreContract);

TYPED_TEST_P(PersistentPreferenceStoreContract, EveryTypedReadOutlivesARelaunch) {
    for (const ReadCase& c : ReadCases()) {
        SCOPED_TRACE(c.scenario);
        // Reopen returns to the storage of the latest Make, so this call also decides what
        // Relaunch opens for this case.
        this->store_ = this->maker_.Make();
        c.write(*this->store_);
        this->Relaunch();
        EXPECT_EQ(this->store_->GetInt(kKey, kIntDefault), c.expectedInt);
        EXPECT_EQ(this->store_->GetFloat(kKey, kFloatDefault), c.expectedFloat);
        EXPECT_EQ(this->store_->GetString(kKey, kStringDefault), c.expectedString);
        EXPECT_EQ(this->store_->HasKey(kKey), c.expectedHasKey);
    }
}

TYPED_TEST_P(PersistentPreferenceStoreContract, ChangesAfterARelaunchOutliveTheNext) {
    this->store_->SetInt("Money", 10);
    this->store_->SetString("Gone", "soon");
    this->Relaunch();
    this->store_->SetInt("Money", 20);
    this->store_->DeleteKey("Gone");
    this->Relaunch();
    EXPECT_EQ(this->store_->GetInt("Money"), 20);
    EXPECT_FALSE(this->store_->HasKey("Gone"));
}

// A deletion is a change of its own: the key must not come back with the next launch.
TYPED_TEST_P(PersistentPreferenceStoreContract, ADeletionAloneOutlivesARelaunch) {
    this->store_->SetInt("Money", 10);
    // Boats is not touched in the second session, so reading 3 at the end shows that saving a lone
    // deletion keeps the other stored keys.
    this->store_->SetInt("Boats", 3);
    this->Relaunch();
    this->store_->DeleteKey("Money");
    this->Relaunch();
    EXPECT_FALSE(this->store_->HasKey("Money"));
    EXPECT_EQ(this->store_->GetInt("Boats"), 3);
}

REGISTER_TYPED_TEST_SUITE_P(PersistentPreferenceStoreContract, EveryTypedReadOutlivesARelaunch,
                            ChangesAfterARelaunchOutliveTheNext, ADeletionAloneOutlivesARelaunch);

}  // namespace shoal::testing
