/*
 * Listens to the ad filter's block and analysis events and turns a block into a reload request, up
 * to a limit per format. The Initialize methods subscribe with the format's own counter, limit and
 * reload method, then pass the call inward; the load methods register the ad unit with the filter
 * before the inner load starts. OnBlocked raises the counter and an analysed ad of the same format
 * sets it back to zero.
 */
#include "sdk/ads/AppHarbrAdsLoader.h"

#include <algorithm>

#include <fmt/format.h>

#include "sdk/ads/AdsService.h"
#include "sdk/analytics/AdEvents.h"
#include "sdk/logging/ILoggerService.h"

namespace shoal::sdk {
namespace {

using platform::AppHarbrAdFormat;
using platform::AppHarbrIncident;

// Joins with commas and no spaces: "a" and "b" give "a,b", and an empty list gives an empty
// string.
std::string Joined(const std::vector<std::string>& reasons) {
    std::string joined;
    for (const auto& reason : reasons) {
        joined += (joined.empty() ? "" : ",") + reason;
    }
    return joined;
}

std::string Described(const AppHarbrIncident& incident) {
    return fmt::format("Format: {} | Network: {} | Creative: {}",
                       platform::AppHarbrAdFormatName(incident.Format),
                       platform::AppHarbrAdNetworkName(incident.Network), incident.CreativeId);
}

}  // namespace

AppHarbrAdsLoader::AppHarbrAdsLoader(std::shared_ptr<IAdsLoader> impl, CorvaneBaseServices services,
                                     ApplovinMaxConfig config, platform::IAppHarbr* appHarbr)
    : AdsLoaderDecorator(std::move(impl)),
      _services(std::move(services)),
      _config(std::move(config)),
      _appHarbr(appHarbr) {}

bool AppHarbrAdsLoader::IsEnabled() const {
    return _appHarbr != nullptr && _config.Data().GetAdConfig().appHarbr.enabled;
}

void AppHarbrAdsLoader::InitializeInterstitial() {
    if (IsEnabled()) {
        // Each call adds another pair of handlers on the same counter, so this should run once per
        // loader.
        Subscribe(AppHarbrAdFormat::Interstitial, _interstitialSeqBlockCount,
                  InterstitialReloadsInARow, &IAdsLoader::InvokeInterstitialReload);
    }
    Inner().InitializeInterstitial();
}

void AppHarbrAdsLoader::InitializeRewarded() {
    if (IsEnabled()) {
        Subscribe(AppHarbrAdFormat::Rewarded, _rewardedSeqBlockCount, RewardedReloadsInARow,
                  &IAdsLoader::InvokeRewardedReload);
    }
    Inner().InitializeRewarded();
}

void AppHarbrAdsLoader::LoadInterstitial() {
    if (IsEnabled()) {
        _appHarbr->WatchInterstitial(_config.ADUnitInterstitial());
    }
    Inner().LoadInterstitial();
}

void AppHarbrAdsLoader::LoadRewarded() {
    if (IsEnabled()) {
        _appHarbr->WatchRewarded(_config.ADUnitRewarded());
    }
    Inner().LoadRewarded();
}

// The counter is captured by reference and so must be one of this object's fields, not a local of
// the caller. The filter's events cover more than one format, hence the format check in both
// handlers.
void AppHarbrAdsLoader::Subscribe(AppHarbrAdFormat format, std::int32_t& sequentialBlocks,
                                  std::int32_t reloadsInARow, void (IAdsLoader::*reload)()) {
    _subscriptions.Add(_appHarbr->OnAdBlocked(), [this, format, &sequentialBlocks, reloadsInARow,
                                                  reload](const AppHarbrIncident& incident) {
        if (incident.Format == format) {
            OnBlocked(incident, sequentialBlocks, reloadsInARow, reload);
        }
    });
    _subscriptions.Add(_appHarbr->OnAdAnalyzed(),
                       [format, &sequentialBlocks](const AppHarbrIncident& incident) {
                           if (incident.Format == format) {
                               sequentialBlocks = 0;
                           }
                       });
}

void AppHarbrAdsLoader::OnBlocked(const AppHarbrIncident& incident, std::int32_t& sequentialBlocks,
                                  std::int32_t reloadsInARow, void (IAdsLoader::*reload)()) {
    ILoggerService& logger = *_services.Logger;
    const auto& reasons = incident.BlockReasons;
    // A force-closed ad is only logged: it neither counts towards the limit nor asks for a reload.
    if (std::find(reasons.begin(), reasons.end(), ForceCloseReason) != reasons.end()) {
        logger.LogWarning(AdsServiceConfig::LoggerOrigin,
                          "AppHarbr ad force closed | " + Described(incident));
        return;
    }
    // With the interstitial limit of 2, the first block takes the count from 0 to 1 and the second
    // from 1 to 2, each with a reload. A third finds 2 >= 2 and stops here, as do later ones until
    // an analysed ad resets the count.
    if (sequentialBlocks >= reloadsInARow) {
        logger.LogWarning(AdsServiceConfig::LoggerOrigin,
                          fmt::format("AppHarbr ad block ignored | Sequential block count: {} | "
                                      "{} | Reason: {}",
                                      sequentialBlocks, Described(incident), Joined(reasons)));
        return;
    }
    logger.LogWarning(AdsServiceConfig::LoggerOrigin, "AppHarbr ad blocked " + Described(incident) +
                                                          " | Reasons: " + Joined(reasons));
    _services.Analytics->TrackEvent(
        std::make_shared<AdLoadBlockEvent>(incident.Network, incident.Format, incident.CreativeId,
                                           incident.AdUnitId, Joined(reasons)));
    // Counted before the reload, so that a block reported while the reload is running already sees
    // the new value.
    ++sequentialBlocks;
    ((*this).*reload)();
}

}  // namespace shoal::sdk
