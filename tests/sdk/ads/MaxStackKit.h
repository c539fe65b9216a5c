#pragma once

#include <memory>

#include "ads/AdsTestKit.h"
#include "platform/Vendors.h"
#include "sdk/ads/ApplovinMaxAdsLoader.h"
#include "sdk/ads/ApplovinMaxAdsService.h"
#include "sdk/ads/ApplovinMaxCallbackListener.h"
#include "vendors/common/SinkRecorder.h"
#include "vendors/mediation/MediationStandIn.h"

namespace shoal::sdk::testing {

inline vendors::SinkRecorderSettings KeptInMemory() {
    vendors::SinkRecorderSettings settings;
    settings.keepInMemory = true;
    return settings;
}

inline AppMarketConfig TestMarket() {
    AppMarketConfig market;
    market.applovin = {"sdk-key", "banner-unit", "inter-unit", "rewarded-unit", "mrec-unit"};
    return market;
}

// The test-mode mediation network with the MAX loader and service over it, wired as the ads
// initializer wires them: the analytics listener first, then the loader's own handlers.
class MaxStackKit : public AdsTestKit {
  public:
    static constexpr double LoadSeconds = 1.0;

    explicit MaxStackKit(AppMarketConfig market = TestMarket()) : config(data, std::move(market)) {
        mediation.behaviour().loadSeconds = LoadSeconds;
        mediation.behaviour().fillRate = 1.0;
        ApplovinMaxCallbackListener::Init(services, mediation);
        loader = std::make_shared<ApplovinMaxAdsLoader>(services, config, mediation);
        service = std::make_shared<ApplovinMaxAdsService>(loader, services, config, mediation);
    }

    // Sets up both full-screen formats and waits for their first loads.
    void LoadFullScreenAds() {
        loader->InitializeInterstitial();
        loader->InitializeRewarded();
        loader->LoadInterstitial();
        loader->LoadRewarded();
        StepSeconds(LoadSeconds + 0.1);
    }

    vendors::SinkRecorder recorder{KeptInMemory()};
    vendors::MediationStandIn mediation{vendors::MediationBehaviour{}, recorder};
    ApplovinMaxConfig config;
    std::shared_ptr<ApplovinMaxAdsLoader> loader;
    std::shared_ptr<ApplovinMaxAdsService> service;
};

}  // namespace shoal::sdk::testing
