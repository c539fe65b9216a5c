#pragma once

#include <mutex>
#include <string>

#include "engine/storage/PreferenceTable.h"
#include "platform/IPreferenceStore.h"

namespace shoal::engine {

// What every preference store holds: its values in memory and the lock that guards them, since
// some callers write from vendor SDK threads. Reads are the same for every store; each store
// decides how its writes reach its disk.
class GuardedPreferenceStore : public platform::IPreferenceStore {
  public:
    int GetInt(const std::string& key, int defaultValue = 0) const override {
        std::lock_guard lock(valuesMutex_);
        return values_.GetInt(key, defaultValue);
    }
    float GetFloat(const std::string& key, float defaultValue = 0.0f) const override {
        std::lock_guard lock(valuesMutex_);
        return values_.GetFloat(key, defaultValue);
    }
    std::string GetString(const std::string& key,
                          const std::string& defaultValue = "") const override {
        std::lock_guard lock(valuesMutex_);
        return values_.GetString(key, defaultValue);
    }
    bool HasKey(const std::string& key) const override {
        std::lock_guard lock(valuesMutex_);
        return values_.HasKey(key);
    }

  protected:
    mutable std::mutex valuesMutex_;
    PreferenceTable values_;
};

}  // namespace shoal::engine
