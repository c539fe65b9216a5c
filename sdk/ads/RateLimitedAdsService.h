#pragma once

#include <memory>

#include "sdk/ads/IAdsService.h"
#include "sdk/core/CorvaneBaseServices.h"

namespace shoal::sdk {

// The one place where interstitial frequency is decided. The three gaps are read from the
// current ad configuration at every check, so a new remote configuration applies at once.
class RateLimitedAdsService final : public IAdsService {
  public:
    RateLimitedAdsService(std::shared_ptr<IAdsService> impl, CorvaneBaseServices services);

    void ShowBanner() override { _impl->ShowBanner(); }
    void HideBanner() override { _impl->HideBanner(); }
    void ShowMrec() override { _impl->ShowMrec(); }
    void HideMrec() override { _impl->HideMrec(); }
    void ShowInterstitial(const std::string& interstitialId, ShowCallback action,
                          std::optional<LevelContext> levelContext = std::nullopt) override;
    bool IsInterstitialReady() override { return _impl->IsInterstitialReady(); }
    bool IsInterstitialReadyForShow() override;
    void ShowRewardedAd(const std::string& rewardedAdId, ShowCallback action,
                        std::optional<LevelContext> levelContext = std::nullopt) override;
    bool IsRewardedAdReady() override { return _impl->IsRewardedAdReady(); }

    bool CanShowInterstitial();
    void RegisterInterstitial(bool result);
    void RegisterRewarded(bool result);
    // Seconds of the engine's real time since start-up.
    static float GetSecondsSinceStart();

  private:
    std::shared_ptr<IAdsService> _impl;
    CorvaneBaseServices _services;
    // Shared with the callbacks of pending shows, which may end after this service is replaced.
    struct LastSuccesses {
        float _lastInterstitialPerformedAt = 0.0f;
        float _lastRewardedPerformedAt = 0.0f;
    };
    std::shared_ptr<LastSuccesses> _last = std::make_shared<LastSuccesses>();
};

}  // namespace shoal::sdk
