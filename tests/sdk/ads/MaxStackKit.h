#pragma once

#include <memory>

#include "ads/AdsTestKit.h"
#include "platform/Vendors.h"
#include "sdk/ads/AmazonAdsLoader.h"
#include "sdk/ads/AppHarbrAdsLoader.h"
#include "sdk/ads/ApplovinMaxAdsLoader.h"
#include "sdk/ads/ApplovinMaxAdsService.h"
#include "sdk/ads/ApplovinMaxCallbackListener.h"
#include "vendors/adquality/AdQualityStandIn.h"
#include "vendors/common/SinkRecorder.h"
#include "vendors/mediation/MediationStandIn.h"
#include "vendors/prebid/PrebidStandIn.h"

namespace shoal::sdk::testing {

inline vendors::SinkRecorderSettings KeptInMemory() {
    vendors::SinkRecorderSettings settings;
    settings.keepInMemory = true;
    return settings;
}

// Filled by position, so the values must stay in the order of the struct's fields. Tests compare
// these ids as text, so renaming one here breaks their expectations.
inline AppMarketConfig TestMarket() {
    AppMarketConfig market;
    market.applovin = {"sdk-key", "banner-unit", "inter-unit", "rewarded-unit", "mrec-unit"};
    market.amazon = {"amazon-app",      "aps-banner-phone", "",        "aps-inter-static",
                     "aps-inter-video", "aps-rewarded",     "aps-mrec"};
    return market;
}

// The test-mode mediation network with the MAX loader and service over it, wired as the ads
// initializer wires them: the analytics listener first, then the loader's own handlers.
class MaxStackKit : public AdsTestKit {
  public:
    static constexpr double LoadSeconds = 1.0;

    // The configuration shares the base kit's data, which is how a test can change a setting after
    // construction and have the stack notice.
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
        // Both loads run side by side, so one load time covers the two; the extra 0.1 carries the
        // clock safely past the moment they finish.
        StepSeconds(LoadSeconds + 0.1);
    }

    // The recorder is declared before the network because the network's initialiser uses it, and
    // members are built in declaration order.
    vendors::SinkRecorder recorder{KeptInMemory()};
    vendors::MediationStandIn mediation{vendors::MediationBehaviour{}, recorder};
    ApplovinMaxConfig config;
    std::shared_ptr<ApplovinMaxAdsLoader> loader;
    std::shared_ptr<ApplovinMaxAdsService> service;
};

// The whole loader stack as the ads initializer builds it: the MAX loader, the pre-bid layer
// around it, the ad-quality layer outermost, and the service over that.
class LayeredStackKit : public AdsTestKit {
  public:
    explicit LayeredStackKit(AppMarketConfig market = TestMarket(), bool tablet = false)
        : config(data, std::move(market)) {
        mediation.behaviour().loadSeconds = MaxStackKit::LoadSeconds;
        mediation.behaviour().fillRate = 1.0;
        // Half the load time, so tests can step past the bid (0.6 seconds) and still find the load
        // under way.
        prebid.behaviour().bidSeconds = 0.5;
        data->adConfig.appHarbr.enabled = true;
        ApplovinMaxCallbackListener::Init(services, mediation);
        max = std::make_shared<ApplovinMaxAdsLoader>(services, config, mediation);
        amazon = std::make_shared<AmazonAdsLoader>(max, services, config, &prebid, tablet);
        quality = std::make_shared<AppHarbrAdsLoader>(amazon, services, config, &adQuality);
        // The service gets the outermost layer, so a reload it asks for passes through ad quality
        // and pre-bid before it reaches the MAX loader.
        service = std::make_shared<ApplovinMaxAdsService>(quality, services, config, mediation);
    }

    // Returns copies in recorded order, or an empty list if nothing matches, so a test may hold
    // the result while it goes on stepping.
    std::vector<vendors::SinkRecord> Records(std::string_view sink, std::string_view name) const {
        std::vector<vendors::SinkRecord> found;
        for (auto& record : recorder.Records(sink)) {
            if (record.name == name) {
                found.push_back(record);
            }
        }
        return found;
    }

    vendors::SinkRecorder recorder{KeptInMemory()};
    vendors::MediationStandIn mediation{vendors::MediationBehaviour{}, recorder};
    vendors::PrebidStandIn prebid{vendors::PrebidBehaviour{}, recorder};
    vendors::AdQualityStandIn adQuality{vendors::AdQualityBehaviour{}, recorder};
    ApplovinMaxConfig config;
    std::shared_ptr<ApplovinMaxAdsLoader> max;
    std::shared_ptr<AmazonAdsLoader> amazon;
    std::shared_ptr<AppHarbrAdsLoader> quality;
    std::shared_ptr<ApplovinMaxAdsService> service;
};

}  // namespace shoal::sdk::testing
