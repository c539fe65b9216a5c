#pragma once

#include <cstdint>
#include <deque>
#include <mutex>
#include <optional>
#include <set>
#include <string>

#include "android/EventOutbox.h"
#include "web/platform/FlushedRecord.h"
#include "web/platform/RecordFormats.h"

namespace shoal::web {

// The backend's outbox in the browser, with the saved game's promise: Add keeps the event in
// memory at once, the page's next Flush (within 100 ms, and when the page is hidden or left)
// stores the whole outbox as one record, and a reload finds every event not yet delivered.
// Thread-safe: the game adds on the main thread, the sender reads and removes on its own.
class BrowserEventOutbox final : public android::EventOutbox, public FlushedRecord {
  public:
    static constexpr const char* kRecordName = "shoal.outbox";

    BrowserEventOutbox(TextRecords& records, ReportLine report);

    void Add(const engine::net::BackendEvent& event) override;
    Batch Oldest(std::size_t limit, std::size_t maxBytes = SIZE_MAX) override;
    void RemoveThrough(std::int64_t lastSequence) override;
    std::size_t Count() override;

  private:
    void Read(const std::string& text);
    std::optional<std::string> PendingText() override;
    bool Stored() override;

    std::mutex mutex_;
    std::deque<OutboxEntry> entries_;
    std::set<std::string> eventIds_;
    std::int64_t lastSequence_ = 0;
    ChangeCount changes_;
};

}  // namespace shoal::web
