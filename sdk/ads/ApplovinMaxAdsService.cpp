/*
 * Runs banner, MREC, interstitial and rewarded shows against the MAX SDK, using the switches and
 * ad units of the config. A full-screen request sends its analytics first, then passes the enabled
 * switch and the readiness check before the SDK is asked to show. If the show starts, the caller's
 * callback waits in the loader's shared context; otherwise it gets false before the request
 * returns. Reload notifications of the loader are subscribed for the lifetime of the object and
 * answered with a new load on that loader.
 */
#include "sdk/ads/ApplovinMaxAdsService.h"

#include "sdk/ads/AdsService.h"
#include "sdk/analytics/AdEvents.h"
#include "sdk/logging/ILoggerService.h"

namespace shoal::sdk {

ApplovinMaxAdsService::ApplovinMaxAdsService(std::shared_ptr<IAdsLoader> adsLoader,
                                             CorvaneBaseServices services,
                                             ApplovinMaxConfig applovinMaxConfig,
                                             platform::IMaxSdk& maxSdk)
    : _adsLoader(std::move(adsLoader)),
      _applovinMaxConfig(std::move(applovinMaxConfig)),
      _services(std::move(services)),
      _maxSdk(maxSdk) {
    // The handlers capture a bare this pointer, so the tokens must be kept for the destructor to
    // take the handlers out again.
    _interstitialReloadToken =
        _adsLoader->AddInterstitialReloadRequired([this] { OnInterstitialReloadRequired(); });
    _rewardedReloadToken =
        _adsLoader->AddRewardedReloadRequired([this] { OnRewardedReloadRequired(); });
}

ApplovinMaxAdsService::~ApplovinMaxAdsService() {
    // The loader is shared and can outlive this service; a handler left in its list would then
    // call into a destroyed object.
    _adsLoader->RemoveInterstitialReloadRequired(_interstitialReloadToken);
    _adsLoader->RemoveRewardedReloadRequired(_rewardedReloadToken);
}

void ApplovinMaxAdsService::Log(const std::string& message) {
    _services.Logger->Log(AdsServiceConfig::LoggerOrigin, message);
}

// Static, so the callbacks stored in the loader context can use it while holding only a copy of
// the caller's action, not this service.
void ApplovinMaxAdsService::SafeInvoke(const ShowCallback& callback, bool result) {
    if (!callback) {
        return;
    }
    try {
        callback(result);
    } catch (...) {
        // A caller's failing callback must not break the ad flow; it has nothing to report.
    }
}

void ApplovinMaxAdsService::OnInterstitialReloadRequired() {
    Log("Reloading interstitial");
    _adsLoader->LoadInterstitial();
}

void ApplovinMaxAdsService::OnRewardedReloadRequired() {
    Log("Reloading rewarded");
    _adsLoader->LoadRewarded();
}

// With banners disabled, neither the shown flag nor the SDK is touched. The flag is set before the
// SDK call, so anything that reads the context during that call already sees the banner as wanted.
void ApplovinMaxAdsService::ShowBanner() {
    if (!_applovinMaxConfig.BannerEnabled()) {
        return;
    }
    _adsLoader->Context().BannerShown = true;
    _maxSdk.ShowBanner(_applovinMaxConfig.ADUnitBanner());
}

// No enabled check here, unlike ShowBanner: the switch is read anew on each call, so it may have
// gone off while a banner was up, and that banner must still be hideable.
void ApplovinMaxAdsService::HideBanner() {
    _adsLoader->Context().BannerShown = false;
    _maxSdk.HideBanner(_applovinMaxConfig.ADUnitBanner());
}

void ApplovinMaxAdsService::ShowMrec() {
    if (!_applovinMaxConfig.MrecEnabled()) {
        return;
    }
    _adsLoader->Context().MrecShown = true;
    _maxSdk.ShowMRec(_applovinMaxConfig.ADUnitMrec());
}

// Works without the MREC switch for the same reason as HideBanner.
void ApplovinMaxAdsService::HideMrec() {
    _adsLoader->Context().MrecShown = false;
    _maxSdk.HideMRec(_applovinMaxConfig.ADUnitMrec());
}

bool ApplovinMaxAdsService::IsInterstitialReady() {
    const std::string& adUnit = _applovinMaxConfig.ADUnitInterstitial();
    // An empty ad unit answers false without asking the SDK. The enabled switch plays no part in
    // this answer, which is why the show methods test it separately.
    return !adUnit.empty() && _maxSdk.IsInterstitialReady(adUnit);
}

bool ApplovinMaxAdsService::IsRewardedAdReady() {
    const std::string& adUnit = _applovinMaxConfig.ADUnitRewarded();
    return !adUnit.empty() && _maxSdk.IsRewardedAdReady(adUnit);
}

// Both request events go out before any check, so disabled and unfilled requests are counted too.
// The level context is copied into each of them and may be empty.
void ApplovinMaxAdsService::ShowInterstitial(const std::string& placementId, ShowCallback action,
                                             std::optional<LevelContext> levelContext) {
    Log("ShowInterstitial requested [" + placementId + "]");
    _services.Analytics->TrackEvent(
        std::make_shared<ShowAdsLevelContextEvent>(AdType::Interstitial, levelContext));
    _services.Analytics->TrackEvent(
        std::make_shared<AdPotentialEvent>(levelContext, AdType::Interstitial, placementId));
    // The switch is tested before readiness, so a disabled format gives a log line but no
    // AdNoFillEvent; that event is kept for enabled formats without a ready ad.
    if (!_applovinMaxConfig.InterEnabled()) {
        Log("Interstitial disabled [" + placementId + "]");
    } else if (IsInterstitialReady()) {
        Log("ShowInterstitial ready [" + placementId + "]");
        AdsLoaderContext& context = _adsLoader->Context();
        // Stored before the SDK is asked to show, so that an SDK callback arriving during the call
        // already finds it. It takes no argument: running it reports true to the caller.
        context.InterstitialInvalidationCallback = [action] { SafeInvoke(action, true); };
        _services.Analytics->TrackEvent(std::make_shared<AdStartEvent>(
            AdType::Interstitial, placementId, _applovinMaxConfig.ADUnitInterstitial()));
        // Also set ahead of the show call, so code reacting to the show can read the placement
        // from the context.
        context.LastInterstitialPlacementId = placementId;
        _maxSdk.ShowInterstitial(_applovinMaxConfig.ADUnitInterstitial(), placementId);
        // Returns past the refusal at the end; the action now belongs to the stored callback and
        // must not get false as well.
        return;
    } else {
        Log("Interstitial not ready [" + placementId + "]");
        _services.Analytics->TrackEvent(
            std::make_shared<AdNoFillEvent>(AdType::Interstitial, placementId));
    }
    // Reached by the disabled and the not-ready branch alike, so the caller hears of the refusal
    // in both.
    SafeInvoke(action, false);
}

// Follows the steps of ShowInterstitial, but sends no AdPotentialEvent.
void ApplovinMaxAdsService::ShowRewardedAd(const std::string& placementId, ShowCallback action,
                                           std::optional<LevelContext> levelContext) {
    Log("ShowRewardedAd requested [" + placementId + "]");
    _services.Analytics->TrackEvent(
        std::make_shared<ShowAdsLevelContextEvent>(AdType::Rewarded, levelContext));
    if (!_applovinMaxConfig.RewardEnabled()) {
        Log("Rewarded disabled [" + placementId + "]");
    } else if (IsRewardedAdReady()) {
        Log("ShowRewardedAd ready [" + placementId + "]");
        AdsLoaderContext& context = _adsLoader->Context();
        // Unlike the interstitial callback, this one passes on the result it is given, since a
        // rewarded ad can be shown without the reward being earned.
        context.RewardedInvalidationCallback = [action](bool result) {
            SafeInvoke(action, result);
        };
        _services.Analytics->TrackEvent(std::make_shared<AdStartEvent>(
            AdType::Rewarded, placementId, _applovinMaxConfig.ADUnitRewarded()));
        context.LastRewardedPlacementId = placementId;
        _maxSdk.ShowRewardedAd(_applovinMaxConfig.ADUnitRewarded(), placementId);
        return;
    } else {
        Log("Rewarded not ready [" + placementId + "]");
        _services.Analytics->TrackEvent(
            std::make_shared<AdNoFillEvent>(AdType::Rewarded, placementId));
    }
    SafeInvoke(action, false);
}

}  // namespace shoal::sdk
