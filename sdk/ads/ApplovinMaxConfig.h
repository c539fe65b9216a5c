#pragma once

#include <memory>
#include <string>

#include "sdk/core/AppRegistrySettings.h"
#include "sdk/core/DataService.h"

namespace shoal::sdk {

// Where the ad units and the per-format switches come from. Every property reads the records
// again, so a new remote configuration applies at once. An empty ad unit means none.
class ApplovinMaxConfig {
  public:
    ApplovinMaxConfig(std::shared_ptr<IDataService> dataService, AppMarketConfig appMarketConfig)
        : _dataService(std::move(dataService)), _appMarketConfig(std::move(appMarketConfig)) {}

    const std::string& ADUnitBanner() const { return _appMarketConfig.applovin.adUnitBanner; }
    const std::string& ADUnitInterstitial() const {
        return _appMarketConfig.applovin.adUnitInterstitial;
    }
    const std::string& ADUnitRewarded() const { return _appMarketConfig.applovin.adUnitRewarded; }
    const std::string& ADUnitMrec() const { return _appMarketConfig.applovin.adUnitMrec; }
    const std::string& SdkKey() const { return _appMarketConfig.applovin.sdkKey; }

    bool BannerEnabled() const { return Slots().bannerEnabled; }
    bool InterEnabled() const { return Slots().interEnabled; }
    bool RewardEnabled() const { return Slots().rewardEnabled; }
    bool MrecEnabled() const { return Slots().mrecEnabled; }
    bool ShowMediationDebugger() const {
        return _dataService->GetAdConfig().maxSdkShowMediationDebugger;
    }

    const std::string& ADUnitAmazonBannerMobile() const {
        return _appMarketConfig.amazon.bannerMobile;
    }
    const std::string& ADUnitAmazonBannerTablet() const {
        return _appMarketConfig.amazon.bannerTablet;
    }
    const std::string& ADUnitAmazonMrec() const { return _appMarketConfig.amazon.mrec; }
    const std::string& ADUnitAmazonRewarded() const { return _appMarketConfig.amazon.rewarded; }
    const std::string& AmazonAppId() const { return _appMarketConfig.amazon.appId; }
    // The video slot when video interstitials are switched on, else the static one.
    const std::string& ADUnitAmazonInterstitial() const {
        return Slots().amazonVideoInterstitialEnabled ? _appMarketConfig.amazon.interstitialVideo
                                                      : _appMarketConfig.amazon.interstitialStatic;
    }

    IDataService& Data() const { return *_dataService; }

  private:
    AdSlots Slots() const { return _dataService->GetAdConfig().adSlots; }

    std::shared_ptr<IDataService> _dataService;
    AppMarketConfig _appMarketConfig;
};

}  // namespace shoal::sdk
