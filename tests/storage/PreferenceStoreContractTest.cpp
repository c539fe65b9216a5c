/*
 * Instantiates the contract suites for the in-memory store and the SQLite store. Only the SQLite
 * maker has a Reopen, so only it also runs the relaunch suite.
 */
#include <memory>
#include <string>
#include <vector>

#include "engine/storage/InMemoryPreferenceStore.h"
#include "engine/storage/SqlitePreferenceStore.h"
#include "tests/storage/PreferenceStoreContract.h"
#include "tests/support/TempFolder.h"

namespace shoal::testing {
namespace {

class InMemoryStoreMaker {
  public:
    std::unique_ptr<IPreferenceStore> Make() {
        return std::make_unique<engine::InMemoryPreferenceStore>();
    }
};

// Each store gets a folder of its own; the folders outlive the stores made from them.
class SqliteStoreMaker {
  public:
    std::unique_ptr<IPreferenceStore> Make() {
        folders_.push_back(std::make_unique<TempFolder>());
        return Reopen();
    }
    // Opens the newest folder again, so Make must have run first: back() on an empty vector is
    // undefined. An error the store reports fails the running test, even if the values read back
    // correctly.
    std::unique_ptr<IPreferenceStore> Reopen() {
        return std::make_unique<engine::SqlitePreferenceStore>(
            folders_.back()->Path(), [](const std::string& error) { ADD_FAILURE() << error; });
    }

  private:
    std::vector<std::unique_ptr<TempFolder>> folders_;
};

INSTANTIATE_TYPED_TEST_SUITE_P(InMemory, PreferenceStoreContract,
                               ::testing::Types<InMemoryStoreMaker>);
INSTANTIATE_TYPED_TEST_SUITE_P(Sqlite, PreferenceStoreContract, ::testing::Types<SqliteStoreMaker>);
INSTANTIATE_TYPED_TEST_SUITE_P(Sqlite, PersistentPreferenceStoreContract,
                               ::testing::Types<SqliteStoreMaker>);

}  // namespace
}  // namespace shoal::testing
