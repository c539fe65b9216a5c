#pragma once

#include <any>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include <fmt/format.h>

#include "platform/VendorSignal.h"

namespace shoal::platform {

// Records the mediation SDK hands to its callbacks. Their text forms are the SDK's own.

struct MaxSdkWaterfallInfo {
    std::string Name;
    std::string TestName;
};

struct MaxSdkAdInfo {
    std::string AdUnitIdentifier;
    std::string AdFormat;
    std::string NetworkName;
    std::string NetworkPlacement;
    std::string Placement;
    std::string CreativeIdentifier;
    double Revenue = 0.0;
    std::string RevenuePrecision;
    std::optional<MaxSdkWaterfallInfo> WaterfallInfo;

    std::string ToString() const {
        return fmt::format(
            "[MediationAdInfo adUnitIdentifier: {}, adFormat: {}, networkName: {}, "
            "networkPlacement: {}, placement: {}, creativeIdentifier: {}, revenue: {}, "
            "revenuePrecision: {}]",
            AdUnitIdentifier, AdFormat, NetworkName, NetworkPlacement, Placement,
            CreativeIdentifier, Revenue, RevenuePrecision);
    }
};

struct MaxSdkErrorInfo {
    std::int32_t Code = 0;
    std::string Message;
    std::int32_t MediatedNetworkErrorCode = 0;
    std::string MediatedNetworkErrorMessage;
    std::string AdLoadFailureInfo;
    std::optional<MaxSdkWaterfallInfo> WaterfallInfo;

    std::string ToString() const {
        return fmt::format(
            "[MediationErrorInfo code: {}, message: {}, mediatedNetworkErrorCode: {}, "
            "mediatedNetworkErrorMessage: {}]",
            Code, Message, MediatedNetworkErrorCode, MediatedNetworkErrorMessage);
    }
};

struct MaxSdkMediatedNetworkInfo {
    std::string Name;
    std::string AdapterClassName;
    std::string AdapterVersion;
    std::string SdkVersion;
};

struct MaxSdkReward {
    std::string Label;
    std::int32_t Amount = 0;
};

struct MaxSdkConfiguration {
    bool IsSuccessfullyInitialized = true;
    std::string CountryCode;
};

// The mediation SDK's queries that analytics needs; the ads stack uses the wider interface.
class IMaxSdkQueries {
  public:
    virtual ~IMaxSdkQueries() = default;
    virtual MaxSdkConfiguration GetSdkConfiguration() const = 0;
    // The ad last loaded for `adUnitId`, if any; may throw.
    virtual std::optional<MaxSdkAdInfo> GetAdInfo(const std::string& adUnitId) const = 0;
};

enum class MaxAdFormat { Banner, MRec, Interstitial, Rewarded };

enum class MaxAdViewPosition { BottomCenter, Centered };

struct MaxColor {
    float r = 0.0f;
    float g = 0.0f;
    float b = 0.0f;
    float a = 0.0f;
};

// The mediation SDK's callbacks of one ad format. The SDK raises them on the main thread. The
// reward callback exists for rewarded ads only.
struct MaxSdkAdCallbacks {
    VendorSignal<std::string, MaxSdkAdInfo> OnAdLoadedEvent;
    VendorSignal<std::string, MaxSdkErrorInfo> OnAdLoadFailedEvent;
    VendorSignal<std::string, MaxSdkErrorInfo, MaxSdkAdInfo> OnAdDisplayFailedEvent;
    VendorSignal<std::string, MaxSdkAdInfo> OnAdHiddenEvent;
    VendorSignal<std::string, MaxSdkReward, MaxSdkAdInfo> OnAdReceivedRewardEvent;
    VendorSignal<std::string, MaxSdkAdInfo> OnAdRevenuePaidEvent;
    VendorSignal<std::string, std::string, MaxSdkAdInfo> OnAdReviewCreativeIdGeneratedEvent;
};

// The mediation SDK as the ads stack uses it. Main thread only.
class IMaxSdk : public IMaxSdkQueries {
  public:
    virtual MaxSdkAdCallbacks& Callbacks(MaxAdFormat format) = 0;
    virtual VendorSignal<MaxSdkConfiguration>& OnSdkInitializedEvent() = 0;

    virtual void SetHasUserConsent(bool hasUserConsent) = 0;
    virtual bool IsInitialized() const = 0;
    // Answers through OnSdkInitializedEvent.
    virtual void InitializeSdk() = 0;
    virtual std::vector<MaxSdkMediatedNetworkInfo> GetAvailableMediatedNetworks() const = 0;
    virtual std::string Version() const = 0;
    virtual void ShowMediationDebugger() = 0;
    virtual bool IsTablet() const = 0;

    // Banner and MREC load and refresh by themselves once created.
    virtual void CreateBanner(const std::string& adUnitId, MaxAdViewPosition position) = 0;
    virtual void SetBannerBackgroundColor(const std::string& adUnitId, MaxColor color) = 0;
    virtual void ShowBanner(const std::string& adUnitId) = 0;
    virtual void HideBanner(const std::string& adUnitId) = 0;
    virtual void CreateMRec(const std::string& adUnitId, MaxAdViewPosition position) = 0;
    virtual void ShowMRec(const std::string& adUnitId) = 0;
    virtual void HideMRec(const std::string& adUnitId) = 0;

    virtual void LoadInterstitial(const std::string& adUnitId) = 0;
    virtual bool IsInterstitialReady(const std::string& adUnitId) const = 0;
    virtual void ShowInterstitial(const std::string& adUnitId, const std::string& placement) = 0;
    virtual void LoadRewardedAd(const std::string& adUnitId) = 0;
    virtual bool IsRewardedAdReady(const std::string& adUnitId) const = 0;
    virtual void ShowRewardedAd(const std::string& adUnitId, const std::string& placement) = 0;

    // The value travels with the next load of that ad unit; its content is the caller's.
    virtual void SetLocalExtraParameter(MaxAdFormat format, const std::string& adUnitId,
                                        const std::string& key, std::any value) = 0;
};

}  // namespace shoal::platform
