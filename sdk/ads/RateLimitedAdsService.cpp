/*
 * Wraps another ads service and holds back interstitials until the configured gaps since app
 * start, the last interstitial and the last rewarded ad have passed. Shows that go through are
 * forwarded with a callback that first records the time of a success and then calls the caller's
 * own. Those recorded times are what the next check measures against. Rewarded ads are never held
 * back, but their successes delay interstitials.
 */
#include "sdk/ads/RateLimitedAdsService.h"

#include <fmt/format.h>

#include "engine/core/Time.h"
#include "sdk/ads/AdsService.h"
#include "sdk/core/DataService.h"
#include "sdk/logging/ILoggerService.h"

namespace shoal::sdk {
namespace {

// A failed show leaves the old time in place, so it starts no new gap. The time is that of the
// result, not of the request.
void StampSuccess(float& performedAt, bool result) {
    if (result) {
        performedAt = RateLimitedAdsService::GetSecondsSinceStart();
    }
}

}  // namespace

RateLimitedAdsService::RateLimitedAdsService(std::shared_ptr<IAdsService> impl,
                                             CorvaneBaseServices services)
    : _impl(std::move(impl)), _services(std::move(services)) {}

float RateLimitedAdsService::GetSecondsSinceStart() {
    return engine::Time::RealtimeSinceStartup();
}

bool RateLimitedAdsService::IsInterstitialReadyForShow() {
    // Readiness comes first, so polling while no ad is loaded stops here and writes no rate-limit
    // lines to the log.
    return _impl->IsInterstitialReady() && CanShowInterstitial();
}

void RateLimitedAdsService::ShowInterstitial(const std::string& interstitialId, ShowCallback action,
                                             std::optional<LevelContext> levelContext) {
    // A refused request never reaches the wrapped service; the caller gets false at once.
    if (!CanShowInterstitial()) {
        if (action) {
            action(false);
        }
        return;
    }
    // The time is recorded before the caller's action runs, so an action that asks for another
    // interstitial straight away already meets the new gap.
    _impl->ShowInterstitial(
        interstitialId,
        [last = _last, action = std::move(action)](bool result) {
            StampSuccess(last->_lastInterstitialPerformedAt, result);
            if (action) {
                action(result);
            }
        },
        std::move(levelContext));
}

void RateLimitedAdsService::ShowRewardedAd(const std::string& rewardedAdId, ShowCallback action,
                                           std::optional<LevelContext> levelContext) {
    _impl->ShowRewardedAd(
        rewardedAdId,
        [last = _last, action = std::move(action)](bool result) {
            StampSuccess(last->_lastRewardedPerformedAt, result);
            if (action) {
                action(result);
            }
        },
        std::move(levelContext));
}

// Applies the same rule to a result handed in directly, without a show through this object; false
// changes nothing.
void RateLimitedAdsService::RegisterInterstitial(bool result) {
    StampSuccess(_last->_lastInterstitialPerformedAt, result);
}

void RateLimitedAdsService::RegisterRewarded(bool result) {
    StampSuccess(_last->_lastRewardedPerformedAt, result);
}

bool RateLimitedAdsService::CanShowInterstitial() {
    // Clock and configuration are read once, so all three gaps are judged at the same moment and
    // by the same settings.
    const float now = GetSecondsSinceStart();
    const AdConfig config = _services.Data->GetAdConfig();
    ILoggerService& logger = *_services.Logger;
    constexpr const char* origin = AdsServiceConfig::LoggerOrigin;
    constexpr const char* limited = "Interstitial rate-limited | ";

    // Strict comparisons: an elapsed time exactly equal to a gap is allowed.
    if (now < static_cast<float>(config.skipAfterAppStart)) {
        logger.Log(origin, fmt::format("{}skipAfterAppStart: {} | Seconds since start: {:.2f}",
                                       limited, config.skipAfterAppStart, now));
        return false;
    }
    // With a gap of 60 and the last success at 100, a check at 150 gives 50 and is refused, while
    // one at 160 gives 60 and passes. Before any success the stored time is 0, so the gap runs
    // from app start.
    const float sinceInterstitial = now - _last->_lastInterstitialPerformedAt;
    if (sinceInterstitial < static_cast<float>(config.skipAfterAnyInterstitial)) {
        logger.Log(origin,
                   fmt::format("{}skipAfterAnyInterstitial: {} | Seconds since inter: "
                               "{:.2f} | Seconds since start: {:.2f} | Last inter at: {:.2f}",
                               limited, config.skipAfterAnyInterstitial, sinceInterstitial, now,
                               _last->_lastInterstitialPerformedAt));
        return false;
    }
    const float sinceRewarded = now - _last->_lastRewardedPerformedAt;
    if (sinceRewarded < static_cast<float>(config.skipAfterAnyRewarded)) {
        logger.Log(origin, fmt::format("{}skipAfterAnyRewarded: {} | Seconds since reward: {:.2f} "
                                       "| Seconds since start: {:.2f} | Last rewarded at: {:.2f}",
                                       limited, config.skipAfterAnyRewarded, sinceRewarded, now,
                                       _last->_lastRewardedPerformedAt));
        return false;
    }
    // Passing the gaps is not enough: true also needs a ready ad, and a false from here leaves no
    // log line.
    return _impl->IsInterstitialReady();
}

}  // namespace shoal::sdk
