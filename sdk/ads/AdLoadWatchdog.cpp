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

void AdLoadWatchdog::Dispose() {
    *_cancelled = true;
}

engine::Routine AdLoadWatchdog::UpdateTask(std::weak_ptr<AdLoadWatchdog> watchdog,
                                           std::shared_ptr<bool> cancelled, double cooldown) {
    while (!engine::Runtime::Current().isQuitRequested()) {
        // The delay ends early when the task is cancelled.
        const double due = engine::Runtime::Current().time().realtimeSinceStartup + cooldown;
        auto delay = engine::WaitUntil{[cancelled, due] {
            return *cancelled || engine::Runtime::Current().time().realtimeSinceStartup >= due;
        }};
        co_await delay;
        auto self = watchdog.lock();
        if (*cancelled || !self) {
            co_return;
        }
        try {
            self->ProcessAdsState();
        } catch (const std::exception& error) {
            self->_services.Logger->LogError(
                std::string("[") + AdLoadWatcherPrefix + "] exception in update task ",
                error.what());
        }
    }
}

void AdLoadWatchdog::ProcessAdsState() {
    CheckInterstitialStatus();
    CheckRewardedStatus();
}

bool AdLoadWatchdog::Reported(AdType type) const {
    return std::find(_reportedAds.begin(), _reportedAds.end(), type) != _reportedAds.end();
}

void AdLoadWatchdog::CheckInterstitialStatus() {
    if (!_config.InterEnabled() || Reported(AdType::Interstitial) ||
        _adsLoader->IsLoadingInterstitial() || _adsLoader->IsWaitingToStartLoadInterstitial() ||
        _adsLoader->Context().InterstitialInvalidationCallback ||
        _adsService->IsInterstitialReady()) {
        return;
    }
    Report(AdType::Interstitial, "Interstitial");
}

void AdLoadWatchdog::CheckRewardedStatus() {
    if (!_config.RewardEnabled() || Reported(AdType::Rewarded) || _adsLoader->IsLoadingRewarded() ||
        _adsLoader->IsWaitingToStartLoadRewarded() ||
        _adsLoader->Context().RewardedInvalidationCallback || _adsService->IsRewardedAdReady()) {
        return;
    }
    Report(AdType::Rewarded, "Rewarded");
}

void AdLoadWatchdog::Report(AdType type, const char* what) {
    const std::string message =
        fmt::format("{} not ready but not loading or showing, internet status [{}]", what,
                    platform::NetworkReachabilityName(
                        platform::Platform::Application().InternetReachability()));
    _services.Logger->LogError(AdLoadWatcherPrefix, message,
                               std::make_exception_ptr(std::runtime_error(message)));
    _reportedAds.push_back(type);
}

}  // namespace shoal::sdk
