/*
 * Typed reads go through one template that finds the key and then asks the variant for the wanted
 * type, while a write replaces whatever the key held, its type included.
 */
#include "engine/storage/PreferenceTable.h"

#include <utility>

namespace shoal::engine {

template <class T>
T PreferenceTable::Get(const std::string& key, const T& defaultValue) const {
    const auto found = values_.find(key);
    if (found == values_.end()) {
        return defaultValue;
    }
    // The result is null when the key holds another type, and nothing is converted: after
    // Set("volume", 3), GetFloat("volume", 0.5f) returns 0.5, not 3.0.
    const T* value = std::get_if<T>(&found->second);
    return value != nullptr ? *value : defaultValue;
}

int PreferenceTable::GetInt(const std::string& key, int defaultValue) const {
    return Get(key, defaultValue);
}

float PreferenceTable::GetFloat(const std::string& key, float defaultValue) const {
    return Get(key, defaultValue);
}

std::string PreferenceTable::GetString(const std::string& key,
                                       const std::string& defaultValue) const {
    return Get(key, defaultValue);
}

bool PreferenceTable::HasKey(const std::string& key) const {
    return values_.contains(key);
}

void PreferenceTable::Set(const std::string& key, PreferenceValue value) {
    values_.insert_or_assign(key, std::move(value));
}

void PreferenceTable::Delete(const std::string& key) {
    values_.erase(key);
}

}  // namespace shoal::engine
