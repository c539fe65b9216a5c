#pragma once

#include <string>

namespace shoal::platform {

// A persistent key-value store of integers, floats and strings. Every read takes a default that is
// returned when the key is missing or holds a value of another type. Writes are durable without a
// call to Save: an implementation persists them by itself within a short bound it documents.
class IPreferenceStore {
  public:
    virtual ~IPreferenceStore() = default;

    virtual int GetInt(const std::string& key, int defaultValue = 0) const = 0;
    virtual float GetFloat(const std::string& key, float defaultValue = 0.0f) const = 0;
    virtual std::string GetString(const std::string& key,
                                  const std::string& defaultValue = "") const = 0;
    virtual bool HasKey(const std::string& key) const = 0;

    virtual void SetInt(const std::string& key, int value) = 0;
    virtual void SetFloat(const std::string& key, float value) = 0;
    virtual void SetString(const std::string& key, const std::string& value) = 0;
    virtual void DeleteKey(const std::string& key) = 0;

    // Blocks until every write made so far is on disk.
    virtual void Save() = 0;
};

}  // namespace shoal::platform
