#pragma once

#include <string>

#include "engine/storage/GuardedPreferenceStore.h"

namespace shoal::engine {

// A preference store that lives and dies with the process: for tests and headless runs that must
// not touch the disk.
class InMemoryPreferenceStore final : public GuardedPreferenceStore {
  public:
    void SetInt(const std::string& key, int value) override;
    void SetFloat(const std::string& key, float value) override;
    void SetString(const std::string& key, const std::string& value) override;
    void DeleteKey(const std::string& key) override;

    // There is no disk behind this store, so every write is as saved as it will ever be.
    void Save() override {}
};

}  // namespace shoal::engine
