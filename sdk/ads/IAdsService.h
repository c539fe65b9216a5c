#pragma once

#include <functional>
#include <optional>
#include <string>

#include "sdk/analytics/AnalyticsTypes.h"

namespace shoal::sdk {

// The one way the game and the SDK ask for ads. A show callback gets true when the ad ran to its
// end (a rewarded ad: when the reward was earned), false otherwise.
class IAdsService {
  public:
    using ShowCallback = std::function<void(bool)>;

    virtual ~IAdsService() = default;

    virtual void ShowBanner() = 0;
    virtual void HideBanner() = 0;
    virtual void ShowMrec() = 0;
    virtual void HideMrec() = 0;
    virtual void ShowInterstitial(const std::string& interstitialId, ShowCallback action,
                                  std::optional<LevelContext> levelContext = std::nullopt) = 0;
    virtual bool IsInterstitialReady() = 0;
    virtual bool IsInterstitialReadyForShow() = 0;
    virtual void ShowRewardedAd(const std::string& rewardedAdId, ShowCallback action,
                                std::optional<LevelContext> levelContext = std::nullopt) = 0;
    virtual bool IsRewardedAdReady() = 0;
};

}  // namespace shoal::sdk
