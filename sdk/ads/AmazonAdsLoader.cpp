/*
 * Puts an Amazon bid request in front of the first create or load of each ad format. The
 * Initialize methods build one request per format through BuildRequest and have to run before the
 * create and load methods, because FirstUse loads without a bid when it finds no request. Once
 * FirstUse has sent a request, the callbacks set in BuildRequest lead to Answer, which attaches
 * the result to the ad unit and starts the mediation load on success and failure alike. What
 * differs between formats travels in Outcome as member pointers, so all four share one path.
 */
#include "sdk/ads/AmazonAdsLoader.h"

#include <fmt/format.h>

#include "sdk/ads/AdsService.h"
#include "sdk/backend/Vellora.h"
#include "sdk/logging/ILoggerService.h"

namespace shoal::sdk {
namespace {

using platform::ApsAdRequestKind;

// Size passed for rewarded and video interstitial requests; a static interstitial passes 0 by 0
// instead.
constexpr int kVideoWidth = 320;
constexpr int kVideoHeight = 480;

}  // namespace

// The base is initialised before the members, so it gets a copy of the pointer and the member
// takes the moved one. Moving it into the base would leave _applovinMaxAdsLoader null.
AmazonAdsLoader::AmazonAdsLoader(std::shared_ptr<ApplovinMaxAdsLoader> applovinMaxAdsLoader,
                                 CorvaneBaseServices services, ApplovinMaxConfig config,
                                 platform::IAmazonAps* aps, bool isTablet)
    : AdsLoaderDecorator(applovinMaxAdsLoader),
      _applovinMaxAdsLoader(std::move(applovinMaxAdsLoader)),
      _services(std::move(services)),
      _config(std::move(config)),
      _aps(aps),
      _isTablet(isTablet) {
    InitializeAmazon();
}

bool AmazonAdsLoader::IsAmazonEnabled() const {
    return _aps != nullptr && !_config.AmazonAppId().empty();
}

void AmazonAdsLoader::InitializeAmazon() {
    if (!IsAmazonEnabled()) {
        return;
    }
    // A throw ends the remaining set-up and is logged, not passed on, so the constructor still
    // completes. IsAmazonEnabled looks only at the pointer and the app id, so BuildRequest still
    // tries to create requests afterwards.
    try {
        _aps->Initialize(_config.AmazonAppId());
        if (Vellora::Static().debugDevice) {
            _aps->EnableLogging(true);
            _aps->EnableTesting(true);
        }
        _aps->SetAdNetworkInfo(platform::ApsAdNetwork::Max);
        _aps->SetMraidSupportedVersions({"1.0", "2.0", "3.0"});
        _aps->SetMraidPolicy(platform::ApsMraidPolicy::Custom);
    } catch (...) {
        _services.Logger->LogError(AdsServiceConfig::LoggerOrigin, "Amazon initialization failure",
                                   std::current_exception());
    }
}

// Returns null when Amazon is off, the slot is empty or creation throws. FirstUse reads null as
// "load without a bid", so the Initialize methods need no check of their own.
std::unique_ptr<platform::IApsAdRequest> AmazonAdsLoader::BuildRequest(ApsAdRequestKind kind,
                                                                       const std::string& slot,
                                                                       int width, int height,
                                                                       const char* failureText,
                                                                       Outcome outcome) {
    if (!IsAmazonEnabled() || slot.empty()) {
        return nullptr;
    }
    try {
        auto request = _aps->CreateAdRequest(kind, slot, width, height);
        // Outcome is captured by value because the answer can come after BuildRequest has
        // returned. The loader arrives as an argument from the guard, so the callbacks hold no
        // pointer of their own to it.
        request->SetOnSuccess(
            _self.Guard([outcome](AmazonAdsLoader& self, const platform::ApsAdResponse& response) {
                if (!outcome.logName.empty()) {
                    self._services.Logger->Log(
                        AdsServiceConfig::LoggerOrigin,
                        outcome.logName + " success [" + response.PricePoint + "]");
                }
                self.Answer(outcome, ResponseKey, response.Response);
            }));
        request->SetOnFailure(_self.Guard([outcome](AmazonAdsLoader& self,
                                                    const platform::ApsAdError& error) {
            if (!outcome.logName.empty()) {
                self._services.Logger->LogWarning(
                    AdsServiceConfig::LoggerOrigin,
                    fmt::format("{} failed [{}:{}]", outcome.logName, error.Code, error.Message));
            }
            // A failure still goes on to the load; only the key and the value differ from a
            // success.
            self.Answer(outcome, ErrorKey, error.NativeError);
        }));
        return request;
    } catch (...) {
        _services.Logger->LogError(AdsServiceConfig::LoggerOrigin, failureText,
                                   std::current_exception());
        return nullptr;
    }
}

void AmazonAdsLoader::Answer(const Outcome& outcome, const std::string& key, std::any value) {
    // The pre-bid phase ends here. For interstitial and rewarded the load started below raises the
    // mediation loader's own flag, so the format goes on reporting that it is loading.
    if (outcome.loadingFlag != nullptr) {
        this->*outcome.loadingFlag = false;
    }
    // The extra parameter has to be set before the load starts, or that load would go out without
    // the bid.
    ApplovinMaxAdsLoader& max = *_applovinMaxAdsLoader;
    (max.*outcome.setExtra)(outcome.adUnit, key, std::move(value));
    (max.*outcome.load)();
}

void AmazonAdsLoader::InitializeBanner() {
    // The tablet size is used only when a tablet slot is configured: a tablet with no such slot
    // asks for 320x50 on the mobile slot, not 728x90.
    const bool tabletSlot = _isTablet && !_config.ADUnitAmazonBannerTablet().empty();
    _bannerAdRequest = BuildRequest(
        ApsAdRequestKind::Banner,
        tabletSlot ? _config.ADUnitAmazonBannerTablet() : _config.ADUnitAmazonBannerMobile(),
        tabletSlot ? 728 : 320, tabletSlot ? 90 : 50, "Unable to create Banner ad request",
        {"APS Banner", &ApplovinMaxAdsLoader::SetBannerLocalExtraParameter, _config.ADUnitBanner(),
         &ApplovinMaxAdsLoader::CreateBanner});
}

void AmazonAdsLoader::InitializeMrec() {
    // The empty log name keeps both callbacks silent, and the omitted loading flag stays null.
    _mrecAdRequest = BuildRequest(ApsAdRequestKind::Banner, _config.ADUnitAmazonMrec(), 300, 250,
                                  "Unable to create MREC ad request",
                                  {"", &ApplovinMaxAdsLoader::SetMRecLocalExtraParameter,
                                   _config.ADUnitMrec(), &ApplovinMaxAdsLoader::CreateMrec});
}

void AmazonAdsLoader::InitializeInterstitial() {
    const bool video = _config.Data().GetAdConfig().adSlots.amazonVideoInterstitialEnabled;
    _interAdRequest = BuildRequest(
        video ? ApsAdRequestKind::Video : ApsAdRequestKind::Interstitial,
        _config.ADUnitAmazonInterstitial(), video ? kVideoWidth : 0, video ? kVideoHeight : 0,
        "Unable to create Interstitial ad request",
        {video ? "APS Video Interstitial" : "APS Static Interstitial",
         &ApplovinMaxAdsLoader::SetInterstitialLocalExtraParameter, _config.ADUnitInterstitial(),
         &ApplovinMaxAdsLoader::LoadInterstitial, &AmazonAdsLoader::_isLoadingInterstitial});
    // Runs whether or not a request was built, since this is where the mediation loader subscribes
    // to the events that clear its loading flag and trigger reloads.
    _applovinMaxAdsLoader->InitializeInterstitial();
}

void AmazonAdsLoader::InitializeRewarded() {
    _rewardAdRequest =
        BuildRequest(ApsAdRequestKind::Video, _config.ADUnitAmazonRewarded(), kVideoWidth,
                     kVideoHeight, "Unable to create Rewarded ad request",
                     {"APS Rewarded", &ApplovinMaxAdsLoader::SetRewardedAdLocalExtraParameter,
                      _config.ADUnitRewarded(), &ApplovinMaxAdsLoader::LoadRewarded,
                      &AmazonAdsLoader::_isLoadingRewarded});
    _applovinMaxAdsLoader->InitializeRewarded();
}

void AmazonAdsLoader::FirstUse(std::unique_ptr<platform::IApsAdRequest>& request, bool& sent,
                               bool* loadingFlag, void (ApplovinMaxAdsLoader::*load)()) {
    // No request, or one already sent: load at once through mediation.
    if (!request || sent) {
        ((*_applovinMaxAdsLoader).*load)();
        return;
    }
    // Raised before LoadAd so that an answer arriving inside that call can clear it; raised
    // afterwards, it would stay true.
    if (loadingFlag != nullptr) {
        *loadingFlag = true;
    }
    try {
        request->LoadAd();
        // Set only once LoadAd has returned, so after a throw the next call tries the pre-bid
        // again.
        sent = true;
    } catch (...) {
        // Without a bid the format would wait for an answer that never comes: load without one.
        if (loadingFlag != nullptr) {
            *loadingFlag = false;
        }
        ((*_applovinMaxAdsLoader).*load)();
    }
}

void AmazonAdsLoader::CreateBanner() {
    // Banner and MREC pass no flag, as this class tracks loading only for interstitial and
    // rewarded.
    FirstUse(_bannerAdRequest, _bannerAdRequestInitialized, nullptr,
             &ApplovinMaxAdsLoader::CreateBanner);
}

void AmazonAdsLoader::CreateMrec() {
    FirstUse(_mrecAdRequest, _mrecAdRequestInitialized, nullptr, &ApplovinMaxAdsLoader::CreateMrec);
}

void AmazonAdsLoader::LoadInterstitial() {
    FirstUse(_interAdRequest, _interAdRequestInitialized, &_isLoadingInterstitial,
             &ApplovinMaxAdsLoader::LoadInterstitial);
}

void AmazonAdsLoader::LoadRewarded() {
    FirstUse(_rewardAdRequest, _rewardAdRequestInitialized, &_isLoadingRewarded,
             &ApplovinMaxAdsLoader::LoadRewarded);
}

}  // namespace shoal::sdk
