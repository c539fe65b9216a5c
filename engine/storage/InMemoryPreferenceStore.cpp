/*
 * Each write or delete takes the lock that the inherited reads take too and changes the shared
 * in-memory table; nothing is queued for a disk, so a change is complete when the call returns.
 */
#include "engine/storage/InMemoryPreferenceStore.h"

namespace shoal::engine {

void InMemoryPreferenceStore::SetInt(const std::string& key, int value) {
    std::lock_guard lock(valuesMutex_);
    values_.Set(key, value);
}

void InMemoryPreferenceStore::SetFloat(const std::string& key, float value) {
    std::lock_guard lock(valuesMutex_);
    values_.Set(key, value);
}

void InMemoryPreferenceStore::SetString(const std::string& key, const std::string& value) {
    std::lock_guard lock(valuesMutex_);
    values_.Set(key, value);
}

void InMemoryPreferenceStore::DeleteKey(const std::string& key) {
    std::lock_guard lock(valuesMutex_);
    values_.Delete(key);
}

}  // namespace shoal::engine
