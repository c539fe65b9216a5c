#pragma once

#include <functional>
#include <string>

#include "engine/storage/GuardedPreferenceStore.h"
#include "web/platform/FlushedRecord.h"

namespace shoal::web {

// The saved game in the browser, with the promise of prefs.db: reads come from memory, a write
// changes memory at once and is persisted by the next Flush, which the page runs every
// kFlushInterval (so within 100 ms) and when it is hidden or left. The whole table is one JSON
// record (see FlushedRecord for damaged records and refused writes). Thread-safe: SDK threads
// write too.
class BrowserPreferenceStore final : public engine::GuardedPreferenceStore, public FlushedRecord {
  public:
    static constexpr int kFlushIntervalMilliseconds = 50;
    static constexpr const char* kRecordName = "shoal.prefs";

    BrowserPreferenceStore(TextRecords& records, ReportLine report);

    void SetInt(const std::string& key, int value) override;
    void SetFloat(const std::string& key, float value) override;
    void SetString(const std::string& key, const std::string& value) override;
    void DeleteKey(const std::string& key) override;

    void Save() override { Flush(); }

  private:
    void Change(const std::function<void(engine::PreferenceTable&)>& change);
    std::optional<std::string> PendingText() override;
    bool Stored() override;

    ChangeCount changes_;  // guarded by valuesMutex_
};

}  // namespace shoal::web
