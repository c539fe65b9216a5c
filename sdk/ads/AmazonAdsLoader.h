#pragma once

#include <memory>
#include <string>

#include "platform/IAmazonAps.h"
#include "sdk/ads/AdsLoaderDecorator.h"
#include "sdk/ads/ApplovinMaxAdsLoader.h"
#include "sdk/ads/WeakSelf.h"

namespace shoal::sdk {

// The pre-bid layer: before the first mediation load of each format it asks the pre-bid network
// for a bid and hands the answer (bid or error) to the mediation SDK with that load. Later loads
// go straight to the mediation loader; without an Amazon app id the layer only forwards.
class AmazonAdsLoader final : public AdsLoaderDecorator {
  public:
    static constexpr const char* ResponseKey = "amazon_ad_response";
    static constexpr const char* ErrorKey = "amazon_ad_error";

    // `aps` may be absent: then no pre-bids are asked for.
    AmazonAdsLoader(std::shared_ptr<ApplovinMaxAdsLoader> applovinMaxAdsLoader,
                    CorvaneBaseServices services, ApplovinMaxConfig config,
                    platform::IAmazonAps* aps, bool isTablet);

    void InitializeBanner() override;
    void InitializeMrec() override;
    void InitializeInterstitial() override;
    void InitializeRewarded() override;
    void CreateBanner() override;
    void CreateMrec() override;
    void LoadInterstitial() override;
    bool IsLoadingInterstitial() const override {
        return _isLoadingInterstitial || Inner().IsLoadingInterstitial();
    }
    void LoadRewarded() override;
    bool IsLoadingRewarded() const override {
        return _isLoadingRewarded || Inner().IsLoadingRewarded();
    }

    bool IsAmazonEnabled() const;

  private:
    // What one format does with the pre-bid's answer.
    struct Outcome {
        std::string logName;  // "APS Banner" and so on; empty: no log lines
        void (ApplovinMaxAdsLoader::*setExtra)(const std::string&, const std::string&, std::any);
        std::string adUnit;
        void (ApplovinMaxAdsLoader::*load)();
        bool AmazonAdsLoader::*loadingFlag = nullptr;
    };

    void InitializeAmazon();
    // Builds the request of one format when Amazon is on and its slot is set.
    std::unique_ptr<platform::IApsAdRequest> BuildRequest(platform::ApsAdRequestKind kind,
                                                          const std::string& slot, int width,
                                                          int height, const char* failureText,
                                                          Outcome outcome);
    void Answer(const Outcome& outcome, const std::string& key, std::any value);
    // The first create or load sends the pre-bid; every later one goes to the mediation loader.
    void FirstUse(std::unique_ptr<platform::IApsAdRequest>& request, bool& sent, bool* loadingFlag,
                  void (ApplovinMaxAdsLoader::*load)());

    std::shared_ptr<ApplovinMaxAdsLoader> _applovinMaxAdsLoader;
    CorvaneBaseServices _services;
    ApplovinMaxConfig _config;
    platform::IAmazonAps* _aps;
    bool _isTablet;
    std::unique_ptr<platform::IApsAdRequest> _bannerAdRequest;
    bool _bannerAdRequestInitialized = false;
    std::unique_ptr<platform::IApsAdRequest> _mrecAdRequest;
    bool _mrecAdRequestInitialized = false;
    std::unique_ptr<platform::IApsAdRequest> _interAdRequest;
    bool _interAdRequestInitialized = false;
    std::unique_ptr<platform::IApsAdRequest> _rewardAdRequest;
    bool _rewardAdRequestInitialized = false;
    bool _isLoadingInterstitial = false;
    bool _isLoadingRewarded = false;
    WeakSelf<AmazonAdsLoader> _self{this};
};

}  // namespace shoal::sdk
