#pragma once

#include <string_view>

namespace shoal::platform {

// The ad-quality filter's own enumerations, as its incident records carry them.

enum class AppHarbrAdFormat {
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
        case AppHarbrAdNetwork::Unknown:
            break;
    }
    return "Unknown";
}

}  // namespace shoal::platform
