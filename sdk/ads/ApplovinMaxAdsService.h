#pragma once

#include <memory>

#include "platform/IMaxSdk.h"
#include "sdk/ads/ApplovinMaxConfig.h"
#include "sdk/ads/IAdsLoader.h"
#include "sdk/ads/IAdsService.h"
#include "sdk/core/CorvaneBaseServices.h"

namespace shoal::sdk {

// The ads service over the mediation SDK: the show flows with their log lines and analytics
// events. Loads go through the outermost loader, so every layer of the stack sees them.
class ApplovinMaxAdsService final : public IAdsService {
  public:
    ApplovinMaxAdsService(std::shared_ptr<IAdsLoader> adsLoader, CorvaneBaseServices services,
                          ApplovinMaxConfig applovinMaxConfig, platform::IMaxSdk& maxSdk);
    ~ApplovinMaxAdsService() override;
    ApplovinMaxAdsService(const ApplovinMaxAdsService&) = delete;
    ApplovinMaxAdsService& operator=(const ApplovinMaxAdsService&) = delete;

    void ShowBanner() override;
    void HideBanner() override;
    void ShowMrec() override;
    void HideMrec() override;
    void ShowInterstitial(const std::string& placementId, ShowCallback action,
                          std::optional<LevelContext> levelContext = std::nullopt) override;
    bool IsInterstitialReady() override;
    bool IsInterstitialReadyForShow() override { return IsInterstitialReady(); }
    void ShowRewardedAd(const std::string& placementId, ShowCallback action,
                        std::optional<LevelContext> levelContext = std::nullopt) override;
    bool IsRewardedAdReady() override;

    // Calls `callback` with `result` when present; whatever it throws is dropped.
    static void SafeInvoke(const ShowCallback& callback, bool result);

  private:
    void OnInterstitialReloadRequired();
    void OnRewardedReloadRequired();
    void Log(const std::string& message);

    std::shared_ptr<IAdsLoader> _adsLoader;
    ApplovinMaxConfig _applovinMaxConfig;
    CorvaneBaseServices _services;
    platform::IMaxSdk& _maxSdk;
    IAdsLoader::Token _interstitialReloadToken = 0;
    IAdsLoader::Token _rewardedReloadToken = 0;
};

}  // namespace shoal::sdk
