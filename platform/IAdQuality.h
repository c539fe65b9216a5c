/*
 * Forms the boundary to an ad-quality filter: a configuration goes in through Initialize, and
 * results come back through signals. The caller names the ad units to watch, and an
 * AppHarbrIncident then describes a blocked or analysed ad by unit, network, creative and format.
 * The two name functions turn the enum values of such a record into text.
 */
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/VendorSignal.h"

namespace shoal::platform {

// The ad-quality filter's own enumerations, as its incident records carry them.

enum class AppHarbrAdFormat {
    // The numbers are those the incident records carry, so a new format needs the filter's own
    // number, not simply the next free one.
    Banner = 1,
    Interstitial = 2,
    Native = 3,
    Rewarded = 4,
    RewardedInterstitial = 5,
    SplashScreen = 6,
};

enum class AppHarbrAdNetwork {
    Unknown = 0,
    AppLovin = 1,
    AdMob = 2,
    Facebook = 3,
    UnityAds = 4,
    IronSource = 5,
    Vungle = 6,
    Mintegral = 7,
    Amazon = 8,
};

inline std::string_view AppHarbrAdFormatName(AppHarbrAdFormat format) {
    // Without a default label, a compiler that warns about unhandled enumerators can point out a
    // format added above but not here.
    switch (format) {
        case AppHarbrAdFormat::Banner:
            return "Banner";
        case AppHarbrAdFormat::Interstitial:
            return "Interstitial";
        case AppHarbrAdFormat::Native:
            return "Native";
        case AppHarbrAdFormat::Rewarded:
            return "Rewarded";
        case AppHarbrAdFormat::RewardedInterstitial:
            return "RewardedInterstitial";
        case AppHarbrAdFormat::SplashScreen:
            return "SplashScreen";
    }
    // Reached when a number outside the enum was cast to it, for example 0 or 7.
    return "Unknown";
}

inline std::string_view AppHarbrAdNetworkName(AppHarbrAdNetwork network) {
    switch (network) {
        case AppHarbrAdNetwork::AppLovin:
            return "AppLovin";
        case AppHarbrAdNetwork::AdMob:
            return "AdMob";
        case AppHarbrAdNetwork::Facebook:
            return "Facebook";
        case AppHarbrAdNetwork::UnityAds:
            return "UnityAds";
        case AppHarbrAdNetwork::IronSource:
            return "IronSource";
        case AppHarbrAdNetwork::Vungle:
            return "Vungle";
        case AppHarbrAdNetwork::Mintegral:
            return "Mintegral";
        case AppHarbrAdNetwork::Amazon:
            return "Amazon";
        // Listed so that the switch covers every enumerator; it leaves for the same return that
        // serves out-of-range numbers such as 9.
        case AppHarbrAdNetwork::Unknown:
            break;
    }
    return "Unknown";
}

// What the filter reports about one analysed or blocked ad.
struct AppHarbrIncident {
    std::string AdUnitId;
    AppHarbrAdNetwork Network = AppHarbrAdNetwork::Unknown;
    std::string CreativeId;
    // The format enum has no Unknown value, so a record whose format was not filled in reads as
    // Interstitial.
    AppHarbrAdFormat Format = AppHarbrAdFormat::Interstitial;
    std::vector<std::string> BlockReasons;
};

enum class AppHarbrMediationSdk { Max };

struct AppHarbrDebugSettings {
    bool debug = false;
    bool blockAll = false;
    bool reportAll = false;
    std::vector<std::string> blockedDomains;
};

struct AppHarbrConfiguration {
    std::string androidKey;
    std::string iosKey;
    std::vector<AppHarbrAdNetwork> targetedNetworks;
    AppHarbrDebugSettings debugSettings;
    bool muteAds = false;
    std::int32_t limitFullscreenAdsInSeconds = 0;
};

// The ad-quality SDK. Notifications arrive on the main thread.
class IAppHarbr {
  public:
    // Virtual so that deleting an implementation through an IAppHarbr pointer runs its own
    // destructor.
    virtual ~IAppHarbr() = default;
    // Once per initialisation: the error text, absent on success.
    virtual VendorSignal<std::optional<std::string>>& OnInitializationComplete() = 0;
    virtual VendorSignal<AppHarbrIncident>& OnAdBlocked() = 0;
    virtual VendorSignal<AppHarbrIncident>& OnAdAnalyzed() = 0;
    // Throws when the configuration cannot be used.
    virtual void Initialize(AppHarbrMediationSdk mediation,
                            const AppHarbrConfiguration& configuration) = 0;
    virtual void WatchInterstitial(const std::string& adUnitId) = 0;
    virtual void WatchRewarded(const std::string& adUnitId) = 0;
    virtual std::string Version() const = 0;
};

}  // namespace shoal::platform
