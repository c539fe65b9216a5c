#include "engine/storage/InMemoryPreferenceStore.h"

namespace shoal::engine {

int InMemoryPreferenceStore::GetInt(const std::string& key, int defaultValue) const {
    std::lock_guard lock(mutex_);
    return values_.GetInt(key, defaultValue);
}

float InMemoryPreferenceStore::GetFloat(const std::string& key, float defaultValue) const {
    std::lock_guard lock(mutex_);
    return values_.GetFloat(key, defaultValue);
}

std::string InMemoryPreferenceStore::GetString(const std::string& key,
                                               const std::string& defaultValue) const {
    std::lock_guard lock(mutex_);
    return values_.GetString(key, defaultValue);
}

bool InMemoryPreferenceStore::HasKey(const std::string& key) const {
    std::lock_guard lock(mutex_);
    return values_.HasKey(key);
}

void InMemoryPreferenceStore::SetInt(const std::string& key, int value) {
    std::lock_guard lock(mutex_);
    values_.Set(key, value);
}

void InMemoryPreferenceStore::SetFloat(const std::string& key, float value) {
    std::lock_guard lock(mutex_);
    values_.Set(key, value);
}

void InMemoryPreferenceStore::SetString(const std::string& key, const std::string& value) {
    std::lock_guard lock(mutex_);
    values_.Set(key, value);
}

void InMemoryPreferenceStore::DeleteKey(const std::string& key) {
    std::lock_guard lock(mutex_);
    values_.Delete(key);
}

}  // namespace shoal::engine
