/*
 * Runs the shared preference-store contracts on BrowserPreferenceStore over storage in memory.
 * Make starts a store on new storage; Reopen puts another on the latest one, as a page reload
 * would.
 */
#include <memory>
#include <string>
#include <vector>

#include "tests/storage/PreferenceStoreContract.h"
#include "web/platform/BrowserPreferenceStore.h"
#include "web/tests/MemoryRecords.h"

namespace shoal::testing {
namespace {

// Each store gets storage of its own; the storage outlives the stores made over it.
class BrowserStoreMaker {
  public:
    std::unique_ptr<IPreferenceStore> Make() {
        storage_.push_back(std::make_unique<web::MemoryRecords>());
        return Reopen();
    }
    // Needs an earlier Make, as back() requires a non-empty vector. Any report from a store fails
    // the test.
    std::unique_ptr<IPreferenceStore> Reopen() {
        return std::make_unique<web::BrowserPreferenceStore>(
            *storage_.back(), [](const std::string& line) { ADD_FAILURE() << line; });
    }

  private:
    // Held by pointer so that growing the vector does not move storage a store still uses.
    std::vector<std::unique_ptr<web::MemoryRecords>> storage_;
};

INSTANTIATE_TYPED_TEST_SUITE_P(Browser, PreferenceStoreContract,
                               ::testing::Types<BrowserStoreMaker>);
INSTANTIATE_TYPED_TEST_SUITE_P(Browser, PersistentPreferenceStoreContract,
                               ::testing::Types<BrowserStoreMaker>);

}  // namespace
}  // namespace shoal::testing
