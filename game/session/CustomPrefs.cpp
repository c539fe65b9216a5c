/*
 * Keeps flags and per-region values in the platform's preferences. Region calls append the active
 * scene's name to the key, and the boolean ones then pass through the plain boolean calls, which
 * add the prefix.
 */
#include "game/session/CustomPrefs.h"

#include "engine/core/Runtime.h"
#include "platform/Platform.h"

namespace shoal::game {
namespace {

std::string RegionName() {
    return engine::Runtime::Current().scenes().activeScene().name;
}

}  // namespace

void CustomPrefs::SetBool(const std::string& key, bool value) {
    platform::Platform::Prefs().SetInt(BoolPrefix + key, BoolToInt(value));
}

bool CustomPrefs::GetBool(const std::string& key, bool defaultValue) {
    return GetBoolStored(StoredKey(key), defaultValue);
}

std::string CustomPrefs::StoredKey(const std::string& key) {
    return BoolPrefix + key;
}

bool CustomPrefs::GetBoolStored(const std::string& storedKey, bool defaultValue) {
    // The default travels as 0 or 1, so a missing key yields it unchanged; a stored number other
    // than 1 reads as false.
    return IntToBool(platform::Platform::Prefs().GetInt(storedKey, BoolToInt(defaultValue)));
}

void CustomPrefs::SetBoolLevel(const std::string& key, bool value) {
    SetBool(key + RegionName(), value);
}

bool CustomPrefs::GetBoolLevel(const std::string& key, bool defaultValue) {
    return GetBool(key + RegionName(), defaultValue);
}

void CustomPrefs::SetIntLevel(const std::string& key, int value) {
    // Integers carry no prefix, so a flag and a number with the same key stay separate entries.
    platform::Platform::Prefs().SetInt(key + RegionName(), value);
}

int CustomPrefs::GetIntLevel(const std::string& key, int defaultValue) {
    return platform::Platform::Prefs().GetInt(key + RegionName(), defaultValue);
}

}  // namespace shoal::game
