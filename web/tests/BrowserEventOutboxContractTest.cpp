#include <memory>
#include <string>

#include "tests/support/EventOutboxContract.h"
#include "web/platform/BrowserEventOutbox.h"
#include "web/tests/MemoryRecords.h"

namespace shoal::testing {
namespace {

// The page's storage as a map, which a full browser refuses to write to.
class BrowserOutboxStore {
  public:
    using Outbox = web::BrowserEventOutbox;

    std::unique_ptr<Outbox> Open() {
        return std::make_unique<Outbox>(records_, [](const std::string&) {});
    }
    void Keep(Outbox& outbox) { outbox.Flush(); }
    void Damage() { records_.records[Outbox::kRecordName] = R"({"version":1,"events":[[5,)"; }
    void RefuseWrites(bool refuse) { records_.refuse = refuse; }

  private:
    web::MemoryRecords records_;
};

INSTANTIATE_TYPED_TEST_SUITE_P(Browser, EventOutboxContract, ::testing::Types<BrowserOutboxStore>);

}  // namespace
}  // namespace shoal::testing
