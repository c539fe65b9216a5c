#pragma once

#include <optional>
#include <string>
#include <unordered_map>
#include <variant>

namespace shoal::engine {

using PreferenceValue = std::variant<int, float, std::string>;

// Changes not yet on disk: the latest value per key, or nullopt for a deleted key.
using PendingChanges = std::unordered_map<std::string, std::optional<PreferenceValue>>;

// Typed values by key, in memory. A key holds one type at a time; a read of another type returns
// the default, exactly as a missing key does. Not thread-safe: the owning store locks around it.
class PreferenceTable {
  public:
    int GetInt(const std::string& key, int defaultValue) const;
    float GetFloat(const std::string& key, float defaultValue) const;
    std::string GetString(const std::string& key, const std::string& defaultValue) const;
    bool HasKey(const std::string& key) const;

    void Set(const std::string& key, PreferenceValue value);
    const std::unordered_map<std::string, PreferenceValue>& Entries() const { return values_; }
    void Delete(const std::string& key);

  private:
    template <class T>
    T Get(const std::string& key, const T& defaultValue) const;

    std::unordered_map<std::string, PreferenceValue> values_;
};

}  // namespace shoal::engine
