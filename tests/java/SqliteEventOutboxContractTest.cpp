#include <filesystem>
#include <fstream>
#include <memory>
#include <string>

#include "android/SqliteEventOutbox.h"
#include "tests/support/EventOutboxContract.h"
#include "tests/support/TempFolder.h"

namespace shoal::testing {
namespace {

// The outbox file in a data folder of its own; refusing writes puts a file where the folder
// should be, so that nothing can be created there.
class SqliteOutboxStore {
  public:
    using Outbox = android::SqliteEventOutbox;

    SqliteOutboxStore() { std::filesystem::create_directories(data_); }

    std::unique_ptr<Outbox> Open() {
        // No wait before the file is tried again: the test says when it can be used.
        return std::make_unique<android::SqliteEventOutbox>(data_ / "outbox.sqlite3",
                                                            std::chrono::milliseconds(0));
    }
    void Keep(Outbox& outbox) { outbox.BetweenBatches(); }
    void Damage() {
        for (const char* suffix : {"-wal", "-shm"}) {
            std::filesystem::remove(data_ / (std::string("outbox.sqlite3") + suffix));
        }
        std::ofstream(data_ / "outbox.sqlite3", std::ios::binary) << std::string(4096, 'x');
    }
    void RefuseWrites(bool refuse) {
        std::filesystem::remove_all(data_);
        if (refuse) {
            std::ofstream(data_) << "a file where the data folder should be";
        }
    }

  private:
    TempFolder folder_;
    std::filesystem::path data_ = folder_.Path() / "data";
};

INSTANTIATE_TYPED_TEST_SUITE_P(Sqlite, EventOutboxContract, ::testing::Types<SqliteOutboxStore>);

}  // namespace
}  // namespace shoal::testing
