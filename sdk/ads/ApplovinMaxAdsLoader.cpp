/*
 * Drives the mediation SDK and turns its ad events into state, analytics and reload requests.
 * Loading an interstitial or rewarded ad raises a flag, which the loaded or failed event clears,
 * so the Initialize methods must subscribe before the first load. This class never starts the next
 * load by itself: after a failed load, a failed display or a closed ad it raises a reload
 * notification and leaves the load to the subscribers. Retry counts, pending callbacks and the
 * earned reward live in the context that Context() hands out, so other code can read and set them.
 */
#include "sdk/ads/ApplovinMaxAdsLoader.h"

#include <algorithm>
#include <cmath>

#include <fmt/format.h>

#include "sdk/ads/AdsService.h"
#include "sdk/analytics/AdEvents.h"
#include "sdk/core/IThreadingService.h"
#include "sdk/logging/ILoggerService.h"

namespace shoal::sdk {
namespace {

using platform::MaxAdFormat;
using platform::MaxSdkAdInfo;
using platform::MaxSdkErrorInfo;
using platform::MaxSdkReward;

}  // namespace

ApplovinMaxAdsLoader::ApplovinMaxAdsLoader(CorvaneBaseServices services, ApplovinMaxConfig config,
                                           platform::IMaxSdk& maxSdk)
    : _services(std::move(services)), _config(std::move(config)), _maxSdk(maxSdk) {}

// Subscribes without checking for earlier subscriptions, so a second call would have each event
// handled twice.
void ApplovinMaxAdsLoader::InitializeInterstitial() {
    auto& callbacks = _maxSdk.Callbacks(MaxAdFormat::Interstitial);
    _subscriptions.Add(callbacks.OnAdLoadedEvent,
                       [this](const std::string&, const MaxSdkAdInfo&) { OnInterstitialLoaded(); });
    _subscriptions.Add(
        callbacks.OnAdLoadFailedEvent,
        [this](const std::string&, const MaxSdkErrorInfo&) { OnInterstitialLoadFailed(); });
    _subscriptions.Add(callbacks.OnAdDisplayFailedEvent,
                       [this](const std::string&, const MaxSdkErrorInfo&, const MaxSdkAdInfo&) {
                           OnInterstitialDisplayFailed();
                       });
    _subscriptions.Add(
        callbacks.OnAdHiddenEvent,
        [this](const std::string&, const MaxSdkAdInfo& adInfo) { OnInterstitialHidden(adInfo); });
}

void ApplovinMaxAdsLoader::InitializeRewarded() {
    auto& callbacks = _maxSdk.Callbacks(MaxAdFormat::Rewarded);
    _subscriptions.Add(callbacks.OnAdLoadedEvent,
                       [this](const std::string&, const MaxSdkAdInfo&) { OnRewardedLoaded(); });
    _subscriptions.Add(
        callbacks.OnAdLoadFailedEvent,
        [this](const std::string&, const MaxSdkErrorInfo&) { OnRewardedLoadFailed(); });
    _subscriptions.Add(callbacks.OnAdDisplayFailedEvent,
                       [this](const std::string&, const MaxSdkErrorInfo&, const MaxSdkAdInfo&) {
                           OnRewardedDisplayFailed();
                       });
    _subscriptions.Add(
        callbacks.OnAdHiddenEvent,
        [this](const std::string&, const MaxSdkAdInfo& adInfo) { OnRewardedHidden(adInfo); });
    // Rewarded has one event more than interstitial: the reward, which is kept until the ad is
    // hidden.
    _subscriptions.Add(
        callbacks.OnAdReceivedRewardEvent,
        [this](const std::string&, const MaxSdkReward& reward, const MaxSdkAdInfo& adInfo) {
            OnRewardedReceivedReward(reward, adInfo);
        });
}

void ApplovinMaxAdsLoader::CreateBanner() {
    _maxSdk.CreateBanner(_config.ADUnitBanner(), platform::MaxAdViewPosition::BottomCenter);
    _maxSdk.SetBannerBackgroundColor(_config.ADUnitBanner(), platform::MaxColor{0, 0, 0, 0});
    // A banner asked for while the pre-bid held its creation back would otherwise never show.
    if (_context.BannerShown) {
        _maxSdk.ShowBanner(_config.ADUnitBanner());
    }
    _services.Analytics->TrackEvent(std::make_shared<AdRequestEvent>(AdType::Banner));
}

void ApplovinMaxAdsLoader::CreateMrec() {
    _maxSdk.CreateMRec(_config.ADUnitMrec(), platform::MaxAdViewPosition::Centered);
    if (_context.MrecShown) {
        _maxSdk.ShowMRec(_config.ADUnitMrec());
    }
    _services.Analytics->TrackEvent(std::make_shared<AdRequestEvent>(AdType::MRec));
}

void ApplovinMaxAdsLoader::LoadInterstitial() {
    // Raised before the SDK call, so that an event arriving during the call can clear it and is
    // not overwritten.
    _isLoadingInterstitial = true;
    _maxSdk.LoadInterstitial(_config.ADUnitInterstitial());
    _services.Analytics->TrackEvent(std::make_shared<AdRequestEvent>(AdType::Interstitial));
}

void ApplovinMaxAdsLoader::LoadRewarded() {
    _isLoadingRewarded = true;
    _maxSdk.LoadRewardedAd(_config.ADUnitRewarded());
    _services.Analytics->TrackEvent(std::make_shared<AdRequestEvent>(AdType::Rewarded));
}

// Reached from the back-off timer and, through IAdsLoader, from outer layers that want a fresh ad.
// The waiting flag drops first, so handlers that query it no longer see a retry as pending.
void ApplovinMaxAdsLoader::InvokeInterstitialReload() {
    _isWaitingToStartLoadInterstitial = false;
    _onInterstitialReloadRequired.Raise();
}

void ApplovinMaxAdsLoader::InvokeRewardedReload() {
    _isWaitingToStartLoadRewarded = false;
    _onRewardedReloadRequired.Raise();
}

// The four setters differ only in the ad format. They share one signature so that AmazonAdsLoader
// can hold whichever it needs as a member pointer.
void ApplovinMaxAdsLoader::SetBannerLocalExtraParameter(const std::string& adUnitId,
                                                        const std::string& responseKey,
                                                        std::any response) {
    _maxSdk.SetLocalExtraParameter(MaxAdFormat::Banner, adUnitId, responseKey, std::move(response));
}

void ApplovinMaxAdsLoader::SetMRecLocalExtraParameter(const std::string& adUnitId,
                                                      const std::string& responseKey,
                                                      std::any response) {
    _maxSdk.SetLocalExtraParameter(MaxAdFormat::MRec, adUnitId, responseKey, std::move(response));
}

void ApplovinMaxAdsLoader::SetInterstitialLocalExtraParameter(const std::string& adUnitId,
                                                              const std::string& responseKey,
                                                              std::any response) {
    _maxSdk.SetLocalExtraParameter(MaxAdFormat::Interstitial, adUnitId, responseKey,
                                   std::move(response));
}

void ApplovinMaxAdsLoader::SetRewardedAdLocalExtraParameter(const std::string& adUnitId,
                                                            const std::string& responseKey,
                                                            std::any response) {
    _maxSdk.SetLocalExtraParameter(MaxAdFormat::Rewarded, adUnitId, responseKey,
                                   std::move(response));
}

double ApplovinMaxAdsLoader::BackOffSeconds(std::int32_t failures) {
    // Only the exponent is capped, not the count: 1 failure gives 2 s, 3 give 8 s, and 5 or more
    // give 32 s.
    return std::pow(2.0, std::min(LongestBackOffExponent, failures));
}

void ApplovinMaxAdsLoader::OnAdLoadFailure(std::int32_t& retryCount,
                                           void (ApplovinMaxAdsLoader::*reload)(),
                                           const char* reloadName) {
    // Counted before the delay is worked out, so the first retry waits 2 s and not 1 s. The
    // parameter refers to the format's count in the context, which keeps growing until a load
    // succeeds.
    ++retryCount;
    const double delay = BackOffSeconds(retryCount);
    _services.Logger->LogWarning(AdsServiceConfig::LoggerOrigin,
                                 fmt::format("Ad load failed. Calling {} in {:.2f}s", reloadName,
                                             static_cast<float>(delay)));
    // The task holds the reload method and the guard, not a bare pointer to the loader, because up
    // to 32 s may pass before it runs.
    _services.Threading->ExecuteOnMainThread(
        _self.Guard([reload](ApplovinMaxAdsLoader& loader) { (loader.*reload)(); }),
        static_cast<float>(delay));
}

void ApplovinMaxAdsLoader::OnInterstitialLoaded() {
    _isLoadingInterstitial = false;
    // One success ends the run of failures, so the next failure starts again at 2 s.
    _context.InterstitialRetryCount = 0;
}

void ApplovinMaxAdsLoader::OnInterstitialLoadFailed() {
    _isLoadingInterstitial = false;
    // From here until the reload is invoked the format is not loading but waiting, which lets
    // callers tell a back-off from an idle loader.
    _isWaitingToStartLoadInterstitial = true;
    OnAdLoadFailure(_context.InterstitialRetryCount,
                    &ApplovinMaxAdsLoader::InvokeInterstitialReload, "InvokeInterstitialReload");
}

void ApplovinMaxAdsLoader::OnInterstitialDisplayFailed() {
    // The caller's callback stays pending: a failed display does not complete the request.
    _isWaitingToStartLoadInterstitial = false;
    _onInterstitialReloadRequired.Raise();
}

void ApplovinMaxAdsLoader::OnInterstitialHidden(const MaxSdkAdInfo& adInfo) {
    // Holds a reference for the rest of the method, since a handler or the callback may drop the
    // last outside one. Unlike shared_from_this, this gives null and does not throw when no
    // shared_ptr owns the object.
    const auto keepAlive = weak_from_this().lock();
    _services.Analytics->TrackEvent(std::make_shared<AdShownEvent>(
        AdType::Interstitial, _context.LastInterstitialPlacementId, true, adInfo));
    _isWaitingToStartLoadInterstitial = false;
    // The next interstitial is asked for before the caller hears that this one ended.
    _onInterstitialReloadRequired.Raise();
    // The callback is taken out of the context before it runs. It can therefore run only once, and
    // a new one that it stores by showing another ad is not wiped afterwards.
    auto callback = std::exchange(_context.InterstitialInvalidationCallback, nullptr);
    if (callback) {
        callback();
    }
}

void ApplovinMaxAdsLoader::OnRewardedLoaded() {
    _isLoadingRewarded = false;
    _context.RewardedRetryCount = 0;
}

void ApplovinMaxAdsLoader::OnRewardedLoadFailed() {
    _isLoadingRewarded = false;
    _isWaitingToStartLoadRewarded = true;
    OnAdLoadFailure(_context.RewardedRetryCount, &ApplovinMaxAdsLoader::InvokeRewardedReload,
                    "InvokeRewardedReload");
}

// Unlike the interstitial case, a failed display completes the pending request here, and the
// caller is told that no reward was earned.
void ApplovinMaxAdsLoader::OnRewardedDisplayFailed() {
    const auto keepAlive = weak_from_this().lock();
    _isWaitingToStartLoadRewarded = false;
    _onRewardedReloadRequired.Raise();
    auto callback = std::exchange(_context.RewardedInvalidationCallback, nullptr);
    if (callback) {
        callback(false);
    }
}

// Records the reward without telling the caller, who hears of it when OnRewardedHidden runs.
void ApplovinMaxAdsLoader::OnRewardedReceivedReward(const MaxSdkReward& reward,
                                                    const MaxSdkAdInfo& adInfo) {
    _services.Analytics->TrackEvent(std::make_shared<AdRewardCompleteEvent>(
        AdType::Rewarded, _context.LastRewardedPlacementId, adInfo));
    _context.Reward = reward;
}

void ApplovinMaxAdsLoader::OnRewardedHidden(const MaxSdkAdInfo& adInfo) {
    const auto keepAlive = weak_from_this().lock();  // the callback may let the stack go
    // A stored reward is the sole sign that the user earned it; an ad closed early leaves this
    // false, and both the event and the callback report that.
    const bool earned = _context.Reward.has_value();
    _services.Analytics->TrackEvent(std::make_shared<AdShownEvent>(
        AdType::Rewarded, _context.LastRewardedPlacementId, earned, adInfo));
    // The order is the reverse of the interstitial's: the caller hears the result first, and the
    // next ad is asked for last.
    auto callback = std::exchange(_context.RewardedInvalidationCallback, nullptr);
    if (callback) {
        callback(earned);
    }
    // Cleared so that the next rewarded ad does not count as earned because of this one.
    _context.Reward.reset();
    _isWaitingToStartLoadRewarded = false;
    _onRewardedReloadRequired.Raise();
}

}  // namespace shoal::sdk
