/*
 * Gives the SDK read access to its session counters and to sections of the remote configuration.
 * The counters are settled in the constructor and stay fixed for the life of the object, while the
 * configuration getters call the reader afresh. Callers depend on the interface, and the
 * implementation takes its store and reader from outside.
 */
#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "sdk/core/RemoteGameConfig.h"

namespace shoal::platform {
class IPreferenceStore;
}

namespace shoal::sdk {

// The two version getters return references that live as long as the service; the configuration
// getters return copies that do not follow later changes.
class IDataService {
  public:
    virtual ~IDataService() = default;

    virtual const std::string& InitialConfigVersion() const = 0;
    virtual const std::string& CurrentConfigVersion() const = 0;
    virtual std::int32_t SessionSerialNumber() const = 0;
    // Stays true for the whole first session, not just until the version has been stored.
    virtual bool IsFirstGameStart() const = 0;
    // Read from the current remote configuration on every call, so a later configuration is seen.
    virtual AdConfig GetAdConfig() const = 0;
    virtual std::vector<CpaEvent> CpaEvents() const = 0;
    virtual SessionTracking GetSessionTracking() const = 0;
    virtual AnrWatchdogConfig GetAnrWatchdogConfig() const = 0;
    virtual CmpConfig GetCmpConfig() const = 0;
};

// Persistent SDK counters. Creating it counts this start as a session.
class DataService final : public IDataService {
  public:
    static constexpr const char* InitialVersionKey = "game.initial_version";
    static constexpr const char* SessionNumberKey = "game.session_number";

    using RemoteConfigReader = std::function<const RemoteGameConfig&()>;

    // The store is used during construction and not kept, so it need not outlive the service.
    DataService(platform::IPreferenceStore& prefs, std::string currentConfigVersion,
                RemoteConfigReader remoteConfig);

    const std::string& InitialConfigVersion() const override { return _initialConfigVersion; }
    const std::string& CurrentConfigVersion() const override { return _currentConfigVersion; }
    std::int32_t SessionSerialNumber() const override { return _sessionSerialNumber; }
    bool IsFirstGameStart() const override { return _isFirstGameStart; }
    AdConfig GetAdConfig() const override { return _remoteConfig().adConfig; }
    std::vector<CpaEvent> CpaEvents() const override { return _remoteConfig().cpaEvents; }
    SessionTracking GetSessionTracking() const override { return _remoteConfig().sessionTracking; }
    AnrWatchdogConfig GetAnrWatchdogConfig() const override { return _remoteConfig().anrWatchdog; }
    CmpConfig GetCmpConfig() const override { return _remoteConfig().cmp; }

  private:
    // Must hold a callable target, since the getters invoke it unchecked; what it refers to has to
    // stay alive as long as this service.
    RemoteConfigReader _remoteConfig;
    bool _isFirstGameStart = false;
    std::string _initialConfigVersion;
    std::string _currentConfigVersion;
    std::int32_t _sessionSerialNumber = 0;
};

}  // namespace shoal::sdk
