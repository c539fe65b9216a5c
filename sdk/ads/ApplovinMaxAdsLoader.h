#pragma once

#include <any>
#include <cstdint>
#include <memory>
#include <string>

#include "platform/IMaxSdk.h"
#include "platform/VendorSignal.h"
#include "sdk/ads/ApplovinMaxConfig.h"
#include "sdk/ads/IAdsLoader.h"
#include "sdk/ads/WeakSelf.h"
#include "sdk/core/CorvaneBaseServices.h"

namespace shoal::sdk {

// The bottom of the loader stack: creates the banner and the MREC, loads interstitials and
// rewarded ads through the mediation SDK, retries failed loads with an exponential back-off and
// completes pending show requests when an ad closes. The game's completion callback may switch
// ads off or on, which lets the whole stack go: the loader keeps itself alive until it has
// finished the callback's handler.
class ApplovinMaxAdsLoader final : public IAdsLoader,
                                   public std::enable_shared_from_this<ApplovinMaxAdsLoader> {
  public:
    static constexpr int LongestBackOffExponent = 5;  // 2^5 = 32 s

    ApplovinMaxAdsLoader(CorvaneBaseServices services, ApplovinMaxConfig config,
                         platform::IMaxSdk& maxSdk);

    AdsLoaderContext& Context() override { return _context; }
    void InitializeBanner() override {}
    void InitializeMrec() override {}
    void InitializeInterstitial() override;
    void InitializeRewarded() override;
    void CreateBanner() override;
    void CreateMrec() override;
    void LoadInterstitial() override;
    bool IsLoadingInterstitial() const override { return _isLoadingInterstitial; }
    bool IsWaitingToStartLoadInterstitial() const override {
        return _isWaitingToStartLoadInterstitial;
    }
    void LoadRewarded() override;
    bool IsLoadingRewarded() const override { return _isLoadingRewarded; }
    bool IsWaitingToStartLoadRewarded() const override { return _isWaitingToStartLoadRewarded; }
    void InvokeInterstitialReload() override;
    void InvokeRewardedReload() override;
    Token AddInterstitialReloadRequired(std::function<void()> handler) override {
        return _onInterstitialReloadRequired.Add(std::move(handler));
    }
    void RemoveInterstitialReloadRequired(Token token) override {
        _onInterstitialReloadRequired.Remove(token);
    }
    Token AddRewardedReloadRequired(std::function<void()> handler) override {
        return _onRewardedReloadRequired.Add(std::move(handler));
    }
    void RemoveRewardedReloadRequired(Token token) override {
        _onRewardedReloadRequired.Remove(token);
    }

    void SetBannerLocalExtraParameter(const std::string& adUnitId, const std::string& responseKey,
                                      std::any response);
    void SetMRecLocalExtraParameter(const std::string& adUnitId, const std::string& responseKey,
                                    std::any response);
    void SetInterstitialLocalExtraParameter(const std::string& adUnitId,
                                            const std::string& responseKey, std::any response);
    void SetRewardedAdLocalExtraParameter(const std::string& adUnitId,
                                          const std::string& responseKey, std::any response);

    // The delay before the retry after `failures` failed loads in a row.
    static double BackOffSeconds(std::int32_t failures);

  private:
    void OnInterstitialLoaded();
    void OnInterstitialLoadFailed();
    void OnInterstitialDisplayFailed();
    void OnInterstitialHidden(const platform::MaxSdkAdInfo& adInfo);
    void OnRewardedLoaded();
    void OnRewardedLoadFailed();
    void OnRewardedDisplayFailed();
    void OnRewardedReceivedReward(const platform::MaxSdkReward& reward,
                                  const platform::MaxSdkAdInfo& adInfo);
    void OnRewardedHidden(const platform::MaxSdkAdInfo& adInfo);
    // Counts the failure and runs `reload` on the main thread after the back-off.
    void OnAdLoadFailure(std::int32_t& retryCount, void (ApplovinMaxAdsLoader::*reload)(),
                         const char* reloadName);

    AdsLoaderContext _context;
    CorvaneBaseServices _services;
    ApplovinMaxConfig _config;
    platform::IMaxSdk& _maxSdk;
    bool _isLoadingInterstitial = false;
    bool _isWaitingToStartLoadInterstitial = false;
    bool _isLoadingRewarded = false;
    bool _isWaitingToStartLoadRewarded = false;
    ReloadNotification _onInterstitialReloadRequired;
    ReloadNotification _onRewardedReloadRequired;
    platform::VendorSubscriptions _subscriptions;
    // Retries that fall due after the loader is gone find it expired and do nothing.
    WeakSelf<ApplovinMaxAdsLoader> _self{this};
};

}  // namespace shoal::sdk
