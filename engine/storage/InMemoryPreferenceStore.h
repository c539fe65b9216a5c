#pragma once

#include <mutex>
#include <string>

#include "engine/storage/PreferenceTable.h"
#include "platform/IPreferenceStore.h"

namespace shoal::engine {

// A preference store that lives and dies with the process: for tests and headless runs that must
// not touch the disk. Thread-safe, like the persistent store, since some callers write from
// vendor SDK threads.
class InMemoryPreferenceStore final : public platform::IPreferenceStore {
  public:
    int GetInt(const std::string& key, int defaultValue = 0) const override;
    float GetFloat(const std::string& key, float defaultValue = 0.0f) const override;
    std::string GetString(const std::string& key,
                          const std::string& defaultValue = "") const override;
    bool HasKey(const std::string& key) const override;

    void SetInt(const std::string& key, int value) override;
    void SetFloat(const std::string& key, float value) override;
    void SetString(const std::string& key, const std::string& value) override;
    void DeleteKey(const std::string& key) override;

    // There is no disk behind this store, so every write is as saved as it will ever be.
    void Save() override {}

  private:
    mutable std::mutex mutex_;
    PreferenceTable values_;
};

}  // namespace shoal::engine
