/*
 * Subscribes to the MAX SDK's callbacks for each ad format and turns them into analytics events.
 * Init walks one table of formats four times, once for each kind of callback, and binds the
 * analytics type into every handler. All state is static: the subscriptions, the services the
 * handlers use and the list of formats that have loaded before. Init must therefore run before an
 * event can be reported, and a reset drops all three.
 */
#include "sdk/ads/ApplovinMaxCallbackListener.h"

#include <algorithm>

#include <fmt/format.h>

#include "sdk/ads/AdsService.h"
#include "sdk/analytics/AdEvents.h"
#include "sdk/logging/ILoggerService.h"

namespace shoal::sdk {
namespace {

using platform::MaxAdFormat;

struct FormatOfType {
    AdType type;
    MaxAdFormat format;
};

// Drives every loop in Init, so a row added here subscribes that format to all four kinds of
// callback.
constexpr FormatOfType kFormats[] = {{AdType::Interstitial, MaxAdFormat::Interstitial},
                                     {AdType::Rewarded, MaxAdFormat::Rewarded},
                                     {AdType::Banner, MaxAdFormat::Banner},
                                     {AdType::MRec, MaxAdFormat::MRec}};

// Created on first use and shared by Init and ResetProcessState, so a later Init can find and drop
// what an earlier one added.
platform::VendorSubscriptions& Subscriptions() {
    static platform::VendorSubscriptions subscriptions;
    return subscriptions;
}

}  // namespace

void ApplovinMaxCallbackListener::Init(const CorvaneBaseServices& services,
                                       platform::IMaxSdk& maxSdk) {
    // Set before anything is subscribed, because the handlers read this static copy when they run.
    // The list of loaded formats is left alone, so a second Init does not cause a second
    // AdFirstLoadEvent.
    _services = services;
    auto& subscriptions = Subscriptions();
    subscriptions.Clear();
    for (const auto& [type, format] : kFormats) {
        subscriptions.Add(
            maxSdk.Callbacks(format).OnAdRevenuePaidEvent,
            [type = type](const std::string& adUnitId, const platform::MaxSdkAdInfo& info) {
                OnRevenuePaid(type, adUnitId, info);
            });
    }
    for (const auto& [type, format] : kFormats) {
        subscriptions.Add(
            maxSdk.Callbacks(format).OnAdLoadedEvent,
            [type = type](const std::string& adUnitId, const platform::MaxSdkAdInfo& info) {
                OnLoaded(type, adUnitId, info);
            });
    }
    for (const auto& [type, format] : kFormats) {
        subscriptions.Add(
            maxSdk.Callbacks(format).OnAdLoadFailedEvent,
            [type = type](const std::string& adUnitId, const platform::MaxSdkErrorInfo& error) {
                _services.Analytics->TrackEvent(
                    std::make_shared<AdLoadFailedEvent>(type, adUnitId, error));
            });
    }
    for (const auto& [type, format] : kFormats) {
        subscriptions.Add(
            maxSdk.Callbacks(format).OnAdReviewCreativeIdGeneratedEvent,
            [type = type](const std::string& adUnitId, const std::string& creativeId,
                          const platform::MaxSdkAdInfo&) {
                _services.Analytics->TrackEvent(
                    std::make_shared<AdReviewCreativeIdGeneratedEvent>(adUnitId, creativeId, type));
            });
    }
}

void ApplovinMaxCallbackListener::ResetProcessState() {
    // Subscriptions go first: their handlers dereference the services that are reset below.
    Subscriptions().Clear();
    _fistLoadedAds.clear();
    _services = {};
}

void ApplovinMaxCallbackListener::OnRevenuePaid(AdType type, const std::string& adUnitId,
                                                const platform::MaxSdkAdInfo& adInfo) {
    // Zero counts as illegal too: 0.0 gives a warning and no event, while 0.002 is sent on as
    // AdRevenuePaidEvent.
    if (adInfo.Revenue <= 0.0) {
        _services.Logger->LogWarning(AdsServiceConfig::LoggerOrigin,
                                     fmt::format("Illegal revenue [{}]", adInfo.Revenue));
        return;
    }
    _services.Analytics->TrackEvent(std::make_shared<AdRevenuePaidEvent>(type, adUnitId, adInfo));
}

void ApplovinMaxCallbackListener::OnLoaded(AdType type, const std::string& adUnitId,
                                           const platform::MaxSdkAdInfo& adInfo) {
    // Once per format, not per ad unit: the first banner load sends AdFirstLoadEvent and then
    // AdLoadedEvent, a second one only AdLoadedEvent. The list holds each type at most once, so
    // the linear search stays short.
    if (std::find(_fistLoadedAds.begin(), _fistLoadedAds.end(), type) == _fistLoadedAds.end()) {
        _services.Analytics->TrackEvent(std::make_shared<AdFirstLoadEvent>(type, adUnitId, adInfo));
        _fistLoadedAds.push_back(type);
    }
    _services.Analytics->TrackEvent(std::make_shared<AdLoadedEvent>(type, adUnitId, adInfo));
}

}  // namespace shoal::sdk
