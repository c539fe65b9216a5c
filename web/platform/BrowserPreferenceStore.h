#pragma once

#include <cstdint>
#include <functional>
#include <string>

#include "engine/storage/GuardedPreferenceStore.h"
#include "web/platform/TextRecords.h"

namespace shoal::web {

// The saved game in the browser, with the promise of prefs.db: reads come from memory, a write
// changes memory at once and is persisted by the next Flush, which the page runs every
// kFlushInterval (so within 100 ms) and when it is hidden or left. The whole table is one JSON
// record, written in one step, so a reload sees either the old or the new table.
//
// A record that cannot be read is kept aside under its name plus ".damaged" (never written
// over), reported through `report`, and the store starts from defaults. A write the browser
// refuses stays pending and is retried by the next Flush; it is reported once per run of
// failures. Thread-safe: SDK threads write too. Flush (and Save) run on the page's main thread,
// where the browser's storage is; a call from another thread waits for it there.
class BrowserPreferenceStore final : public engine::GuardedPreferenceStore {
  public:
    static constexpr int kFlushIntervalMilliseconds = 50;
    static constexpr const char* kRecordName = "shoal.prefs";

    BrowserPreferenceStore(TextRecords& records, std::function<void(const std::string&)> report);

    void SetInt(const std::string& key, int value) override;
    void SetFloat(const std::string& key, float value) override;
    void SetString(const std::string& key, const std::string& value) override;
    void DeleteKey(const std::string& key) override;

    // Persists every write made so far; true when nothing is left pending.
    bool Flush();
    void Save() override { Flush(); }

  private:
    void Load();
    void Change(const std::function<void(engine::PreferenceTable&)>& change);

    TextRecords& records_;
    std::function<void(const std::string&)> report_;
    // Counts changes; the table of `writtenGeneration_` is the one in the browser's storage.
    std::uint64_t generation_ = 0;
    std::uint64_t writtenGeneration_ = 0;
    // Touched only by Flush, which runs on the main thread.
    bool failing_ = false;
};

}  // namespace shoal::web
