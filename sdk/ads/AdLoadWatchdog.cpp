/*
 * Runs a polling routine that checks the interstitial and rewarded formats of an ads stack once
 * per cooldown and logs an error for a format that is idle but not ready. Create builds the object
 * and StartUpdateTask starts UpdateTask, which calls ProcessAdsState and, through it, the two
 * checks. The loader and service are held weakly, so watching does not prolong their life. Dispose
 * and the routine share one flag that outlives the object if need be.
 */
#include "sdk/ads/AdLoadWatchdog.h"

#include <algorithm>
#include <stdexcept>

#include <fmt/format.h>

#include "engine/core/Runtime.h"
#include "platform/Platform.h"
#include "sdk/core/IThreadingService.h"
#include "sdk/logging/ILoggerService.h"

namespace shoal::sdk {

std::shared_ptr<AdLoadWatchdog> AdLoadWatchdog::Create(std::int32_t cooldown,
                                                       std::shared_ptr<IAdsService> adsService,
                                                       std::shared_ptr<IAdsLoader> adsLoader,
                                                       ApplovinMaxConfig config,
                                                       CorvaneBaseServices services,
                                                       ILifecycleManager& lifecycle) {
    // The constructor is private, so std::make_shared cannot reach it. A shared_ptr must own the
    // object before StartUpdateTask runs: otherwise weak_from_this() is empty and the routine
    // would end at its first check.
    std::shared_ptr<AdLoadWatchdog> watchdog(
        new AdLoadWatchdog(cooldown, std::move(adsService), std::move(adsLoader), std::move(config),
                           std::move(services)));
    lifecycle.AddDisposable(watchdog);
    return watchdog;
}

AdLoadWatchdog::AdLoadWatchdog(std::int32_t cooldown, std::shared_ptr<IAdsService> adsService,
                               std::shared_ptr<IAdsLoader> adsLoader, ApplovinMaxConfig config,
                               CorvaneBaseServices services)
    : _cooldown(cooldown),
      _adsLoader(std::move(adsLoader)),
      _adsService(std::move(adsService)),
      _config(std::move(config)),
      _services(std::move(services)) {}

void AdLoadWatchdog::StartUpdateTask() {
    _services.Threading->ExecuteOnMainThread(
        UpdateTask(weak_from_this(), _cancelled, static_cast<double>(_cooldown)));
}

// Sets a flag that is not reset, so the wait in UpdateTask ends and the routine returns without
// another check.
void AdLoadWatchdog::Dispose() {
    *_cancelled = true;
}

engine::Routine AdLoadWatchdog::UpdateTask(std::weak_ptr<AdLoadWatchdog> watchdog,
                                           std::shared_ptr<bool> cancelled, double cooldown) {
    while (!engine::Runtime::Current().isQuitRequested()) {
        // The delay ends early when the task is cancelled.
        const double due = engine::Runtime::Current().time().realtimeSinceStartup + cooldown;
        // Captures the flag and the due time by value, not the watchdog. With a cooldown of 30 and
        // a start at 100 s, the wait ends at 130 s, or sooner once the flag is set.
        auto delay = engine::WaitUntil{[cancelled, due] {
            return *cancelled || engine::Runtime::Current().time().realtimeSinceStartup >= due;
        }};
        co_await delay;
        // Locked after the wait and released at the end of each pass, so the routine does not keep
        // the watchdog alive while it sleeps.
        auto self = watchdog.lock();
        if (*cancelled || !self) {
            co_return;
        }
        try {
            if (!self->ProcessAdsState()) {
                co_return;
            }
        } catch (const std::exception& error) {
            // A failed check is logged and the loop goes on; the next try comes one cooldown
            // later.
            self->_services.Logger->LogError(
                std::string("[") + AdLoadWatcherPrefix + "] exception in update task ",
                error.what());
        }
    }
}

bool AdLoadWatchdog::ProcessAdsState() {
    if (_adsLoader.expired() || _adsService.expired()) {
        return false;
    }
    CheckInterstitialStatus();
    CheckRewardedStatus();
    return true;
}

bool AdLoadWatchdog::Reported(AdType type) const {
    return std::find(_reportedAds.begin(), _reportedAds.end(), type) != _reportedAds.end();
}

void AdLoadWatchdog::CheckInterstitialStatus() {
    const auto loader = _adsLoader.lock();
    const auto service = _adsService.lock();
    // The null tests must stay first, because the later operands dereference both pointers. A set
    // invalidation callback means that an ad is on screen, which explains why none is ready.
    if (!loader || !service || !_config.InterEnabled() || Reported(AdType::Interstitial) ||
        loader->IsLoadingInterstitial() || loader->IsWaitingToStartLoadInterstitial() ||
        loader->Context().InterstitialInvalidationCallback || service->IsInterstitialReady()) {
        return;
    }
    Report(AdType::Interstitial, "Interstitial");
}

void AdLoadWatchdog::CheckRewardedStatus() {
    const auto loader = _adsLoader.lock();
    const auto service = _adsService.lock();
    if (!loader || !service || !_config.RewardEnabled() || Reported(AdType::Rewarded) ||
        loader->IsLoadingRewarded() || loader->IsWaitingToStartLoadRewarded() ||
        loader->Context().RewardedInvalidationCallback || service->IsRewardedAdReady()) {
        return;
    }
    Report(AdType::Rewarded, "Rewarded");
}

void AdLoadWatchdog::Report(AdType type, const char* what) {
    const std::string message =
        fmt::format("{} not ready but not loading or showing, internet status [{}]", what,
                    platform::NetworkReachabilityName(
                        platform::Platform::Application().InternetReachability()));
    // Nothing was thrown; the exception is made just to go with the log entry. The type is
    // recorded after logging, so if logging throws, the next pass reports it again.
    _services.Logger->LogError(AdLoadWatcherPrefix, message,
                               std::make_exception_ptr(std::runtime_error(message)));
    _reportedAds.push_back(type);
}

}  // namespace shoal::sdk
