#pragma once

#include <memory>
#include <optional>
#include <string>

#include "engine/core/Component.h"
#include "platform/IFirebase.h"
#include "platform/IServerClock.h"
#include "sdk/ads/AdsService.h"
#include "sdk/analytics/LazyAnalyticsService.h"
#include "sdk/core/AppRegistrySettings.h"
#include "sdk/core/AppStoreService.h"
#include "sdk/core/Attribution.h"
#include "sdk/core/BuildInfoService.h"
#include "sdk/core/CorvaneBaseServices.h"
#include "sdk/core/CorvaneMainThreadDispatcher.h"
#include "sdk/core/DataService.h"
#include "sdk/core/LifecycleManager.h"
#include "sdk/core/UAService.h"
#include "sdk/logging/LoggerService.h"

namespace shoal::sdk {

// The SDK's entry point: a component on the start-up scene that starts the services in a fixed
// order, one step per frame, and the static registry through which the game and the SDK reach
// them. All of it is main-thread only, except Logger, Analytics and Threading once created.
class Corvane final : public engine::Component {
    SHOAL_COMPONENT(Corvane)

  public:
    static constexpr const char* Version = "1.3.13";
    static constexpr double PostInitDelay = 1.0;     // seconds of game time
    static constexpr double AnrWatchdogDelay = 5.0;  // seconds of game time
    static constexpr const char* LoggerOrigin = "Corvane";

    // Scene-supplied: the attribution SDK's own object, copied under this one at creation.
    const engine::GameObject* _adjustTemplate = nullptr;
    // Scene-supplied: used only when it implements ICorvaneExtension.
    engine::Component* extension = nullptr;

    static ILoggerService& Logger();
    // Null until the first Corvane component has been created.
    static AdsService* Ads();
    static LazyAnalyticsService& Analytics();
    static ILifecycleManager& LifecycleManager();
    // Creates the dispatcher's scene object on first use, which must be on the main thread.
    static CorvaneMainThreadDispatcher& Threading();
    // Throws "Failed to load App Registry Settings : not found" on every access until it loads.
    static const AppRegistrySettings& Settings();
    static const AppMarketConfig& CurrentAppMarketConfig();
    static bool Initialized();
    // The start-up step running now (0 to 10), -1 before start-up; for diagnostics and tests.
    static int StartupStep();
    // Throw std::logic_error "Corvane is not initialized" before start-up has finished.
    static Corvane& Instance();
    static IBuildInfoService& BuildInfoService();
    static IDataService& Data();
    static IUAService& UA();
    static IAppStoreService& AppStore();
    static bool IsDebugDevice();
    // The backend's time, for what the device's clock must not decide alone; asked on demand.
    static platform::IServerClock& ServerClock();
    static void DisableAds();
    static void EnableAds();
    static bool IsAdsDisabled();

    // Forgets every process-wide SDK state, as a new process would start. For tests and in-process
    // benchmarks that start the SDK more than once; never called by the game.
    static void ResetProcessState();

  protected:
    void OnCreated() override;
    void OnDestroyed() override;

  private:
    engine::Routine InitializeRoutine();
    engine::Routine AwaitVellora();
    void StartAnalytics();
    engine::Routine InitializeAds();
    engine::Routine PostInitRoutine();
    void OnPostInit();
    engine::Routine InitFirebaseRemoteConfig();
    static void OnRemoteConfigFetched(const platform::IFirebaseRemoteConfig::FetchOutcome& outcome);
    CorvaneBaseServices MakeBaseServices();

    std::shared_ptr<class BuildInfoService> _buildInfoService;
    std::shared_ptr<DataService> _dataService;
    std::shared_ptr<UAService> _uaService;
    std::shared_ptr<AppStoreService> _appStoreService;
    class CorvaneSessionTracker* _sessionTracker = nullptr;
    class CorvaneExceptionTracker* _exceptionTracker = nullptr;
    AdjustAttributionSource _attributionSource;
};

}  // namespace shoal::sdk
