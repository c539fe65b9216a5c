#pragma once

#include <cstdint>
#include <memory>

#include "platform/IAdQuality.h"
#include "platform/VendorSignal.h"
#include "sdk/ads/AdsLoaderDecorator.h"
#include "sdk/ads/ApplovinMaxConfig.h"
#include "sdk/ads/IAdsLoader.h"
#include "sdk/core/CorvaneBaseServices.h"

namespace shoal::sdk {

// The ad-quality layer, outermost in the stack: when the filter is switched on it watches every
// interstitial and rewarded load and asks for a fresh load when the filter blocked a bad
// creative, but only for a few blocks in a row, so that a run of bad creatives cannot reload
// without end.
class AppHarbrAdsLoader final : public AdsLoaderDecorator {
  public:
    static constexpr const char* ForceCloseReason = "APP_EXPERIENCE_FORCE_CLOSE_AD";
    // Blocks in a row after which a further block is only logged.
    static constexpr std::int32_t InterstitialReloadsInARow = 2;
    static constexpr std::int32_t RewardedReloadsInARow = 1;

    // `appHarbr` may be absent: then the layer only forwards.
    AppHarbrAdsLoader(std::shared_ptr<IAdsLoader> impl, CorvaneBaseServices services,
                      ApplovinMaxConfig config, platform::IAppHarbr* appHarbr);

    void InitializeInterstitial() override;
    void InitializeRewarded() override;
    void LoadInterstitial() override;
    void LoadRewarded() override;

  private:
    bool IsEnabled() const;
    void Subscribe(platform::AppHarbrAdFormat format, std::int32_t& sequentialBlocks,
                   std::int32_t reloadsInARow, void (IAdsLoader::*reload)());
    void OnBlocked(const platform::AppHarbrIncident& incident, std::int32_t& sequentialBlocks,
                   std::int32_t reloadsInARow, void (IAdsLoader::*reload)());

    std::int32_t _interstitialSeqBlockCount = 0;
    std::int32_t _rewardedSeqBlockCount = 0;
    CorvaneBaseServices _services;
    ApplovinMaxConfig _config;
    platform::IAppHarbr* _appHarbr;
    platform::VendorSubscriptions _subscriptions;
};

}  // namespace shoal::sdk
