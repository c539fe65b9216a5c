#pragma once

#include <string>

namespace shoal::game {

// Booleans kept as integers, and keys bound to the current region. Stateless: the region name is
// taken from the active scene at every call.
class CustomPrefs {
  public:
    // Every boolean key carries this prefix; its first character is a blank.
    static constexpr const char* BoolPrefix = " kslfnsdkflnsdlfksdnlfkvsdflvfsflkn";

    static void SetBool(const std::string& key, bool value);
    static bool GetBool(const std::string& key, bool defaultValue);
    // The key a flag is stored under, for a caller that reads it every frame and keeps it.
    static std::string StoredKey(const std::string& key);
    static bool GetBoolStored(const std::string& storedKey, bool defaultValue);
    static void SetBoolLevel(const std::string& key, bool value);
    static bool GetBoolLevel(const std::string& key, bool defaultValue);
    static void SetIntLevel(const std::string& key, int value);
    static int GetIntLevel(const std::string& key, int defaultValue);

    static int BoolToInt(bool value) { return value ? 1 : 0; }
    static bool IntToBool(int value) { return value == 1; }
};

}  // namespace shoal::game
