#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "engine/core/Routine.h"
#include "sdk/ads/ApplovinMaxConfig.h"
#include "sdk/ads/IAdsLoader.h"
#include "sdk/ads/IAdsService.h"
#include "sdk/core/CorvaneBaseServices.h"
#include "sdk/core/LifecycleManager.h"

namespace shoal::sdk {

// Looks for a stalled full-screen format: switched on, but neither loaded, loading, waiting for
// a retry nor shown, so that nothing would ever load it again. Reports each such format once,
// as an error with the network reachability; it repairs nothing. It only watches the stack: once
// the facade lets the stack go (ads switched off, or a new stack after ads are switched on again)
// the stack is gone, with its subscriptions and its loads, and the watchdog's task ends.
class AdLoadWatchdog final : public IDisposable,
                             public std::enable_shared_from_this<AdLoadWatchdog> {
  public:
    static inline const char* const AdLoadWatcherPrefix = "AdLoadWatchdog";

    // Registered with `lifecycle`, which disposes it when the SDK object goes.
    static std::shared_ptr<AdLoadWatchdog> Create(std::int32_t cooldown,
                                                  std::shared_ptr<IAdsService> adsService,
                                                  std::shared_ptr<IAdsLoader> adsLoader,
                                                  ApplovinMaxConfig config,
                                                  CorvaneBaseServices services,
                                                  ILifecycleManager& lifecycle);

    // Starts the periodic check on the main thread; the first check is one cooldown away.
    void StartUpdateTask();
    void Dispose() override;

    void CheckInterstitialStatus();
    void CheckRewardedStatus();
    bool Reported(AdType type) const;

  private:
    AdLoadWatchdog(std::int32_t cooldown, std::shared_ptr<IAdsService> adsService,
                   std::shared_ptr<IAdsLoader> adsLoader, ApplovinMaxConfig config,
                   CorvaneBaseServices services);
    static engine::Routine UpdateTask(std::weak_ptr<AdLoadWatchdog> watchdog,
                                      std::shared_ptr<bool> cancelled, double cooldown);
    // False once the stack it watches is gone.
    bool ProcessAdsState();
    void Report(AdType type, const char* what);

    std::int32_t _cooldown;
    std::weak_ptr<IAdsLoader> _adsLoader;
    std::weak_ptr<IAdsService> _adsService;
    ApplovinMaxConfig _config;
    CorvaneBaseServices _services;
    // The cancellation source of the periodic task.
    std::shared_ptr<bool> _cancelled = std::make_shared<bool>(false);
    std::vector<AdType> _reportedAds;
};

}  // namespace shoal::sdk
