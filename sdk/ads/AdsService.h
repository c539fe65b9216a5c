#pragma once

#include <memory>

#include "sdk/ads/IAdsService.h"
#include "sdk/core/ReplaceableContainer.h"

namespace shoal::platform {
class IPreferenceStore;
}

namespace shoal::sdk {

struct AdsServiceConfig {
    static constexpr const char* LoggerOrigin = "AdsService";
};

// The long-lived ads facade: forwards to an exchangeable implementation (the stand-in, the real
// stack, or the disabled one) and owns the persisted "ads switched off" choice.
class AdsService final : public IAdsService, public IReplaceableContainer<IAdsService>::IListener {
  public:
    static constexpr const char* DisabledAdsKey = "CorvaneAdsDisabled";

    explicit AdsService(platform::IPreferenceStore& prefs);

    void ShowBanner() override { Current().ShowBanner(); }
    void HideBanner() override { Current().HideBanner(); }
    void ShowMrec() override { Current().ShowMrec(); }
    void HideMrec() override { Current().HideMrec(); }
    void ShowInterstitial(const std::string& interstitialId, ShowCallback action,
                          std::optional<LevelContext> levelContext = std::nullopt) override {
        Current().ShowInterstitial(interstitialId, std::move(action), std::move(levelContext));
    }
    bool IsInterstitialReady() override { return Current().IsInterstitialReady(); }
    bool IsInterstitialReadyForShow() override { return Current().IsInterstitialReadyForShow(); }
    void ShowRewardedAd(const std::string& rewardedAdId, ShowCallback action,
                        std::optional<LevelContext> levelContext = std::nullopt) override {
        Current().ShowRewardedAd(rewardedAdId, std::move(action), std::move(levelContext));
    }
    bool IsRewardedAdReady() override { return Current().IsRewardedAdReady(); }

    void DisableAdsService();
    bool IsPermanentlyDisabled() const;
    void EnableAdsService();
    // Installs the real stack unless ads are switched off for good.
    void ReplaceService(std::shared_ptr<IAdsService> service);
    bool IsInitialized() const;

    // Shows on the new implementation the banner and MREC asked for before the stack was ready.
    void OnItemReplaced(const std::shared_ptr<IAdsService>& oldItem,
                        const std::shared_ptr<IAdsService>& newItem) override;

    const std::shared_ptr<IAdsService>& CurrentService() const { return _container->GetItem(); }

  private:
    IAdsService& Current() const { return *_container->GetItem(); }

    platform::IPreferenceStore& _prefs;
    std::unique_ptr<ReplaceableContainer<IAdsService>> _container;
};

}  // namespace shoal::sdk
