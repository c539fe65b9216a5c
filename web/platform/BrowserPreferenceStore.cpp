/*
 * Keeps preferences in a table in memory and stores the whole table as one record. The setters go
 * through Change, which edits values_ and counts the edit under valuesMutex_; Flush takes the text
 * through PendingText and confirms it through Stored, each under the same lock.
 */
#include "web/platform/BrowserPreferenceStore.h"

#include <utility>

#include "web/platform/RecordFormats.h"

namespace shoal::web {

BrowserPreferenceStore::BrowserPreferenceStore(TextRecords& records, ReportLine report)
    : FlushedRecord(records, kRecordName, "the saved game", "the game starts from defaults",
                    std::move(report)) {
    // values_ is assigned only after the whole record was read, so a damaged one leaves it
    // untouched.
    LoadRecord([this](const std::string& text) { values_ = ReadPreferencesRecord(text); });
}

void BrowserPreferenceStore::Change(const std::function<void(engine::PreferenceTable&)>& change) {
    std::lock_guard lock(valuesMutex_);
    change(values_);
    // Counted even when the key already had that value, so such a call also leads to a write.
    changes_.Made();
}

std::optional<std::string> BrowserPreferenceStore::PendingText() {
    // The write itself runs outside the lock: callers on other threads never wait for it.
    std::lock_guard lock(valuesMutex_);
    return changes_.TextIfPending([this] { return WritePreferencesRecord(values_); });
}

bool BrowserPreferenceStore::Stored() {
    std::lock_guard lock(valuesMutex_);
    // If three changes were taken and a fourth came during the write, this gives false and the
    // fourth stays pending.
    return changes_.Stored();
}

void BrowserPreferenceStore::SetInt(const std::string& key, int value) {
    Change([&](engine::PreferenceTable& table) { table.Set(key, value); });
}

void BrowserPreferenceStore::SetFloat(const std::string& key, float value) {
    Change([&](engine::PreferenceTable& table) { table.Set(key, value); });
}

void BrowserPreferenceStore::SetString(const std::string& key, const std::string& value) {
    Change([&](engine::PreferenceTable& table) { table.Set(key, value); });
}

void BrowserPreferenceStore::DeleteKey(const std::string& key) {
    Change([&](engine::PreferenceTable& table) { table.Delete(key); });
}

}  // namespace shoal::web
