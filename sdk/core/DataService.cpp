/*
 * Loads the stored first configuration version and session number, and writes both back while the
 * service is being constructed.
 */
#include "sdk/core/DataService.h"

#include <algorithm>
#include <limits>
#include <utility>

#include "platform/IPreferenceStore.h"

namespace shoal::sdk {

DataService::DataService(platform::IPreferenceStore& prefs, std::string currentConfigVersion,
                         RemoteConfigReader remoteConfig)
    : _remoteConfig(std::move(remoteConfig)),
      _currentConfigVersion(std::move(currentConfigVersion)) {
    _isFirstGameStart = !prefs.HasKey(InitialVersionKey);
    // The presence of the key marks a first start, so it is written even when the version is
    // empty.
    if (_isFirstGameStart) {
        _initialConfigVersion = _currentConfigVersion;
        prefs.SetString(InitialVersionKey, _initialConfigVersion);
        prefs.Save();
    } else {
        _initialConfigVersion = prefs.GetString(InitialVersionKey);
    }

    // Widened so that a stored maximum does not overflow before it is clamped.
    const std::int64_t next = static_cast<std::int64_t>(prefs.GetInt(SessionNumberKey, 0)) + 1;
    // A stored 2147483647 gives 2147483648, which is clamped back to 2147483647 instead of
    // wrapping negative.
    _sessionSerialNumber = static_cast<std::int32_t>(
        std::min<std::int64_t>(next, std::numeric_limits<std::int32_t>::max()));
    prefs.SetInt(SessionNumberKey, _sessionSerialNumber);
    prefs.Save();
}

}  // namespace shoal::sdk
