#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <string>

#include "platform/IMaxSdk.h"

namespace shoal::sdk {

// The state the loader layers and the service share; one per mediation loader, and every layer
// above it hands out the same object.
struct AdsLoaderContext {
    std::string LastInterstitialPlacementId;
    std::int32_t InterstitialRetryCount = 0;
    // Present while an interstitial is shown: completes the caller's request.
    std::function<void()> InterstitialInvalidationCallback;
    std::string LastRewardedPlacementId;
    std::int32_t RewardedRetryCount = 0;
    std::function<void(bool)> RewardedInvalidationCallback;
    // Set when the mediation SDK reports that the user earned the reward of the ad shown.
    std::optional<platform::MaxSdkReward> Reward;
    bool BannerShown = false;
    bool MrecShown = false;
};

}  // namespace shoal::sdk
