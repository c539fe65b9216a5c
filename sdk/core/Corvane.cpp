/*
 * Starts the SDK's services and holds them in one process-wide state object that the static
 * accessors read. OnCreated admits a single component and starts InitializeRoutine, which builds
 * the services over several frames and publishes the component as the instance in step 10. Later
 * steps use what earlier ones built: the remote configuration from step 2 feeds exception tracking
 * and the data service, and the base services assembled for analytics in step 6 are read by the
 * ads step. A second after publication, OnPostInit starts the Firebase fetch and the optional ANR
 * watchdog.
 */
#include "sdk/core/Corvane.h"

#include <stdexcept>
#include <vector>

#include <fmt/format.h>

#include "engine/core/LoadHooks.h"
#include "engine/core/Runtime.h"
#include "platform/Platform.h"
#include "platform/Vendors.h"
#include "sdk/ads/AdsServiceInitializerFactory.h"
#include "sdk/ads/ApplovinMaxCallbackListener.h"
#include "sdk/analytics/AnalyticsEvents.h"
#include "sdk/analytics/AnalyticsService.h"
#include "sdk/analytics/FirebaseEventBuilder.h"
#include "sdk/analytics/SystemLoadTracking.h"
#include "sdk/backend/Vellora.h"
#include "sdk/backend/VelloraLocalization.h"
#include "sdk/backend/VelloraRemoteConfig.h"
#include "sdk/core/AnrWatchdog.h"
#include "sdk/core/CorvaneSessionTracker.h"
#include "sdk/core/FirebaseInit.h"
#include "sdk/core/ICorvaneExtension.h"
#include "sdk/core/TimeUtils.h"
#include "sdk/logging/ConsoleLoggerOutput.h"
#include "sdk/logging/CorvaneExceptionTracker.h"

namespace shoal::sdk {
namespace {

struct ProcessState {
    // Set when start-up begins and not cleared when it ends, so a second component is turned away
    // even while instance is still null.
    bool loading = false;
    Corvane* instance = nullptr;
    // Stays empty until Settings() is first asked and loading succeeds.
    std::optional<AppRegistrySettings> settings;
    std::shared_ptr<LoggerService> logger;
    std::shared_ptr<AdsService> adsService;
    // Facades replaced by a later Corvane stay alive: callers may still hold them.
    std::vector<std::shared_ptr<AdsService>> retiredAdsServices;
    std::shared_ptr<LazyAnalyticsService> analytics;
    std::shared_ptr<sdk::LifecycleManager> lifecycleManager;
    // Empty until StartAnalytics fills it in step 6; EnableAds builds it again.
    std::optional<CorvaneBaseServices> baseServices;
    int startupStep = -1;
};

// The predicate is true until start-up has published an instance, and from then on only on debug
// devices. It must not be evaluated during construction: MakeLogger runs inside the initializer of
// Process()'s static, and Initialized() would enter that initializer again.
std::shared_ptr<LoggerService> MakeLogger() {
    return std::make_shared<LoggerService>(
        std::vector<std::shared_ptr<ILoggerOutput>>{std::make_shared<ConsoleLoggerOutput>(
            [] { return !Corvane::Initialized() || Vellora::Static().debugDevice; })});
}

// A function-local static is built on first use, so code that runs during static initialisation
// can reach it whatever the order of translation units. The logger, analytics and lifecycle
// manager exist from the start; the ads facade waits for OnCreated.
ProcessState& Process() {
    static ProcessState state = [] {
        ProcessState fresh;
        fresh.logger = MakeLogger();
        fresh.analytics = std::make_shared<LazyAnalyticsService>();
        fresh.lifecycleManager = std::make_shared<sdk::LifecycleManager>();
        return fresh;
    }();
    return state;
}

// The target field is a template argument, so each instantiation is a plain function without
// captures that can be handed to a hook registration.
template <float* Field>
void RecordLoadPhase() {
    // A launch that leaves the SDK out has no process clock to read, and nothing to report.
    if (platform::Platform::HasJava()) {
        *Field = TimeUtils::GetSecondsSinceProcessStarted();
    }
}

// The engine's load phases before any scene object exists; each only notes the process clock.
const engine::LoadHookRegistration kSubsystemRegistration(
    engine::LoadPhase::SubsystemRegistration,
    RecordLoadPhase<&SystemLoadTracking::SubsystemRegistration>);
const engine::LoadHookRegistration kAfterAssembliesLoaded(
    engine::LoadPhase::AfterAssembliesLoaded,
    RecordLoadPhase<&SystemLoadTracking::AfterAssembliesLoaded>);
const engine::LoadHookRegistration kBeforeSplashScreen(
    engine::LoadPhase::BeforeSplashScreen,
    RecordLoadPhase<&SystemLoadTracking::BeforeSplashScreen>);
// The field named RuntimeInitialized is stamped in the BeforeSceneLoad phase.
const engine::LoadHookRegistration kRuntimeInitialized(
    engine::LoadPhase::BeforeSceneLoad, RecordLoadPhase<&SystemLoadTracking::RuntimeInitialized>);

}  // namespace

ILoggerService& Corvane::Logger() {
    return *Process().logger;
}

AdsService* Corvane::Ads() {
    return Process().adsService.get();
}

LazyAnalyticsService& Corvane::Analytics() {
    return *Process().analytics;
}

ILifecycleManager& Corvane::LifecycleManager() {
    return *Process().lifecycleManager;
}

// Start-up gets here through MakeBaseServices in step 6 at the latest. The slot is filled here and
// not by the component's own OnCreated, so a dispatcher created in another way would not receive
// posts.
CorvaneMainThreadDispatcher& Corvane::Threading() {
    if (auto* current = CorvaneMainThreadDispatcher::Current()) {
        return *current;
    }
    engine::GameObject& object =
        engine::Runtime::Current().CreateObject(CorvaneMainThreadDispatcher::ObjectName);
    auto& dispatcher = object.AddComponent<CorvaneMainThreadDispatcher>();
    CorvaneMainThreadDispatcher::CurrentSlot().store(&dispatcher);
    return dispatcher;
}

const AppRegistrySettings& Corvane::Settings() {
    auto& state = Process();
    // The optional is assigned only after Load returns, so a load that throws leaves it empty and
    // the next access tries again. Once loaded, the same object is returned until
    // ResetProcessState.
    if (!state.settings) {
        state.settings =
            AppRegistrySettingsResolver::Load(platform::Platform::Application(), Logger());
    }
    return *state.settings;
}

const AppMarketConfig& Corvane::CurrentAppMarketConfig() {
    return Settings().config.android.googlePlay;
}

int Corvane::StartupStep() {
    return Process().startupStep;
}

bool Corvane::Initialized() {
    return Process().instance != nullptr;
}

Corvane& Corvane::Instance() {
    if (Process().instance == nullptr) {
        throw std::logic_error("Corvane is not initialized");
    }
    return *Process().instance;
}

// This accessor and the three below read members that start-up fills before it publishes the
// instance, so passing the check in Instance() also means the pointer is set.
IBuildInfoService& Corvane::BuildInfoService() {
    return *Instance()._buildInfoService;
}

IDataService& Corvane::Data() {
    return *Instance()._dataService;
}

IUAService& Corvane::UA() {
    return *Instance()._uaService;
}

IAppStoreService& Corvane::AppStore() {
    return *Instance()._appStoreService;
}

bool Corvane::IsDebugDevice() {
    return Vellora::Static().debugDevice;
}

platform::IServerClock& Corvane::ServerClock() {
    return Vellora::Static().serverClock;
}

void Corvane::DisableAds() {
    Process().adsService->DisableAdsService();
}

void Corvane::EnableAds() {
    // Fetched first so that a call before the end of start-up throws without having changed
    // anything.
    Corvane& instance = Instance();
    Process().adsService->EnableAdsService();
    // Rebuilt before InitializeAds runs, because that routine reads the stored base services and
    // their Ads pointer must name the current facade.
    Process().baseServices = instance.MakeBaseServices();
    // The initializer runs as a routine, so returning from here does not mean that ads are ready.
    instance.StartRoutine(instance.InitializeAds());
}

bool Corvane::IsAdsDisabled() {
    return Process().adsService->IsPermanentlyDisabled();
}

void Corvane::ResetProcessState() {
    // This assignment leaves the logger, analytics and lifecycle pointers null. The accessors
    // dereference them without a check, so the three lines below must refill them before anything
    // else uses the SDK.
    Process() = ProcessState{};
    Process().logger = MakeLogger();
    Process().analytics = std::make_shared<LazyAnalyticsService>();
    Process().lifecycleManager = std::make_shared<sdk::LifecycleManager>();
    // Empties the slot without destroying the dispatcher's object; the next Threading() call
    // creates a new one.
    CorvaneMainThreadDispatcher::ClearCurrent();
    Vellora::Reset();
    VelloraRemoteConfig::Reset();
    VelloraLocalization::Reset();
    ApplovinMaxCallbackListener::ResetProcessState();
    SystemLoadTracking::VelloraInitStarted = 0.0f;
    SystemLoadTracking::VelloraInitialized = 0.0f;
    SystemLoadTracking::ConsentStatus.reset();
    FirebaseEventBuilder::ResetProcessState();
    FirebaseInit::InitTime = 0.0f;
}

void Corvane::OnCreated() {
    auto& state = Process();
    if (state.adsService) {
        // Ads() and the base services hand out raw pointers to the facade, so the old one must be
        // kept when it is replaced.
        state.retiredAdsServices.push_back(state.adsService);
    }
    state.adsService = std::make_shared<AdsService>(platform::Platform::Prefs());

    // Either flag alone would leave a gap: loading covers the frames before publication, instance
    // the time after it. The return keeps a duplicate from starting a second InitializeRoutine.
    if (state.instance != nullptr || state.loading) {
        runtime().Destroy(gameObject());
        return;
    }
    state.loading = true;
    if (_adjustTemplate != nullptr) {
        runtime().Instantiate(*_adjustTemplate, &transform());
    }
    runtime().DontDestroyOnLoad(gameObject());
    StartRoutine(InitializeRoutine());
}

void Corvane::OnDestroyed() {
    auto& state = Process();
    // A duplicate that OnCreated turned away is destroyed too, and must not dispose the lifecycle
    // manager that the published instance still uses.
    if (state.instance == this) {
        LifecycleManager().Dispose();
        state.instance = nullptr;
    }
}

// Runs as a coroutine that gives the engine a frame between steps. startupStep is written before
// the work of its step, so when start-up stalls or fails it names the step that was running.
engine::Routine Corvane::InitializeRoutine() {
    ILoggerService& logger = Logger();

    // 0: build information.
    Process().startupStep = 0;
    const float t0 = TimeUtils::GetSecondsSinceProcessStarted();
    logger.SetCustomKey("Corvane", Version);
    logger.Log(LoggerOrigin, fmt::format("Initializing @ {:.2f}s", t0));
    _buildInfoService =
        std::make_shared<sdk::BuildInfoService>(platform::Platform::Application(), logger);
    // Missing build information is logged and start-up goes on; StartAnalytics then passes an
    // empty build id.
    if (const auto& info = _buildInfoService->GetBuildInfo()) {
        logger.Log(LoggerOrigin, "BuildInfoService is ready : id [" + info->Id + "] git ref [" +
                                     info->GitRef + "]");
    } else {
        logger.LogError(LoggerOrigin, "BuildInfoService is not available");
    }
    co_await engine::NextFrame{};

    // 1: the game's pre-initialisation.
    Process().startupStep = 1;
    // The cast gives null both for an absent extension and for one that does not implement the
    // interface, so either case skips the hook. When present, the hook is awaited to its end
    // before the backend client starts.
    if (auto* hook = dynamic_cast<ICorvaneExtension*>(extension)) {
        co_await hook->OnPreInit();
    }
    co_await engine::NextFrame{};

    // 2: the backend client, which always ends with some configuration.
    Process().startupStep = 2;
    co_await AwaitVellora();
    co_await engine::NextFrame{};

    // 3: exception tracking.
    Process().startupStep = 3;
    _exceptionTracker = &gameObject().AddComponent<CorvaneExceptionTracker>();
    if (const ExceptionTracking& tracking = Vellora::Static().remoteConfig.exceptionTracking;
        tracking.enabled) {
        _exceptionTracker->Init(tracking.timeout, tracking.logLevels);
    } else {
        // The component stays on the object but is switched off, and the pointer is cleared so
        // that a non-null value means tracking is active.
        _exceptionTracker->Disable();
        _exceptionTracker = nullptr;
    }
    co_await engine::NextFrame{};

    // 4: persistent SDK data; counts this session.
    Process().startupStep = 4;
    // The reader lambda spells out its reference return type. With a deduced type it would return
    // a copy, and the reference handed on by std::function would dangle. The version string,
    // unlike the configuration, is fixed at this moment.
    _dataService = std::make_shared<DataService>(
        platform::Platform::Prefs(), VelloraRemoteConfig::Static().version,
        []() -> const RemoteGameConfig& { return Vellora::Static().remoteConfig; });
    co_await engine::NextFrame{};

    // 5: user acquisition, answered by the attribution SDK.
    Process().startupStep = 5;
    // Without the vendor SDKs the service is built with a null attribution source.
    _uaService =
        std::make_shared<UAService>(platform::Vendors::Installed() ? &_attributionSource : nullptr);
    co_await engine::NextFrame{};

    // 6: analytics.
    Process().startupStep = 6;
    // Must follow steps 0, 4 and 5, whose services it copies into the base services and the
    // analytics service.
    StartAnalytics();
    co_await engine::NextFrame{};

    // 7: the ads stack, awaited.
    Process().startupStep = 7;
    co_await InitializeAds();
    co_await engine::NextFrame{};

    // 8: store review.
    Process().startupStep = 8;
    _appStoreService = std::make_shared<AppStoreService>(
        platform::Platform::Application(), logger,
        AppStoreService::StorePageUrl(Settings().config.app.name));
    co_await engine::NextFrame{};

    // 9: session tracking.
    Process().startupStep = 9;
    _sessionTracker = &gameObject().AddComponent<CorvaneSessionTracker>();
    _sessionTracker->Init(_dataService);
    co_await engine::NextFrame{};

    // 10: published.
    Process().startupStep = 10;
    // From here on Instance() stops throwing and the console predicate depends on debugDevice,
    // which already applies to the log line below.
    Process().instance = this;
    const float t1 = TimeUtils::GetSecondsSinceProcessStarted();
    logger.Log(LoggerOrigin, fmt::format("Initialized @ {:.2f}s", t1));
    // Both times count from process start, so the difference is the start-up duration: t0 = 1.20
    // and t1 = 2.75 mean 1.55 seconds.
    Analytics().TrackEvent(std::make_shared<SubsystemLoadEvent>("Corvane", Version, t0, t1));
    StartRoutine(PostInitRoutine());
}

engine::Routine Corvane::AwaitVellora() {
    SystemLoadTracking::VelloraInitStarted = TimeUtils::GetSecondsSinceProcessStarted();
    // Init is called only from the Initial state; if the client was started earlier, this routine
    // just waits for it. The wait has no time limit, so start-up stays in step 2 until the client
    // reports Initialized.
    if (Vellora::Static().CurrentState == Vellora::State::Initial) {
        Vellora::Init();
    }
    // Checked every frame rather than every tenth of a second: the check costs nothing and the
    // start-up time goal leaves no room for two polling delays.
    engine::WaitUntil ready{
        [] { return Vellora::Static().CurrentState == Vellora::State::Initialized; }};
    co_await ready;
    SystemLoadTracking::VelloraInitialized = TimeUtils::GetSecondsSinceProcessStarted();
}

// Takes a snapshot of the current pointers. Called before step 5 it would carry null services, and
// it creates the dispatcher if there is none, so it belongs on the main thread.
CorvaneBaseServices Corvane::MakeBaseServices() {
    CorvaneBaseServices services;
    services.Logger = &Logger();
    services.BuildInfo = _buildInfoService;
    services.Data = _dataService;
    services.Analytics = &Analytics();
    services.Ads = Process().adsService.get();
    services.Threading = &Threading();
    services.UaService = _uaService;
    services.Extension = dynamic_cast<ICorvaneExtension*>(extension);
    return services;
}

void Corvane::StartAnalytics() {
    Process().baseServices = MakeBaseServices();
    if (platform::Vendors::Installed()) {
        gameObject().AddComponent<FirebaseInit>().SetLoggerService(Logger());
        const auto& buildInfo = _buildInfoService->GetBuildInfo();
        auto service = std::make_shared<AnalyticsService>(
            _dataService->CpaEvents(), _dataService->CurrentConfigVersion(),
            _dataService->InitialConfigVersion(), buildInfo ? buildInfo->Id : std::string(),
            _uaService);
        // The service is started before the facade receives it.
        service->Start();
        Analytics().Initialize(service);
    } else {
        Logger().LogError(LoggerOrigin,
                          "No outside SDKs are installed: analytics keeps its events unsent");
    }
    // On a first launch this event is tracked ahead of the ordinary game start event, which is
    // sent on every launch.
    if (_dataService->IsFirstGameStart()) {
        Analytics().TrackEvent(std::make_shared<FirstGameStartEvent>());
    }
    Analytics().TrackEvent(std::make_shared<GameStartEvent>(_dataService->SessionSerialNumber()));
}

// Dereferences the stored base services, so StartAnalytics or EnableAds must have filled them
// first.
engine::Routine Corvane::InitializeAds() {
    AdsServiceInitializerContext context{*Process().baseServices, Process().adsService.get(),
                                         CurrentAppMarketConfig()};
    auto initializer = AdsServiceInitializerFactory::Create(context);
    std::shared_ptr<IAdsService> service;
    co_await initializer->Initialize(service);
}

engine::Routine Corvane::PostInitRoutine() {
    co_await engine::WaitSeconds{PostInitDelay};
    OnPostInit();
}

engine::Routine Corvane::InitFirebaseRemoteConfig() {
    // A named awaiter: GCC 12 destroys a temporary one twice.
    engine::WaitUntil ready{[] { return FirebaseEventBuilder::FirebaseReady(); }};
    co_await ready;
    // Catches what the call throws at once; a fetch that fails later arrives in the callback with
    // outcome.faulted set.
    try {
        platform::Vendors::RemoteConfig().FetchAndActivate(
            [](const platform::IFirebaseRemoteConfig::FetchOutcome& outcome) {
                // The callback may run on another thread, so the handling is posted to the main
                // thread. The outcome is captured by value because the posted action outlives the
                // callback's reference. With no live dispatcher the result is dropped.
                CorvaneMainThreadDispatcher::Post([outcome] { OnRemoteConfigFetched(outcome); });
            });
    } catch (const std::exception& error) {
        Analytics().TrackEvent(std::make_shared<FirebaseExceptionEvent>(
            std::string("Firebase remote config init failure [") + error.what() + "]"));
    }
}

void Corvane::OnRemoteConfigFetched(const platform::IFirebaseRemoteConfig::FetchOutcome& outcome) {
    if (outcome.faulted) {
        const std::string message = "Firebase remote config fetch fault [" + outcome.error + "]";
        Logger().LogWarning(LoggerOrigin, message);
        Analytics().TrackEvent(std::make_shared<FirebaseExceptionEvent>(message));
        return;
    }
    // With twelve keys and new values activated this logs [12/True]. An outcome that activated
    // nothing still counts as success and sends the init event below.
    Logger().Log(LoggerOrigin, fmt::format("Firebase remote config fetch OK [{}/{}]",
                                           platform::Vendors::RemoteConfig().Keys().size(),
                                           outcome.activated ? "True" : "False"));
    const float syncTime = TimeUtils::GetSecondsSinceProcessStarted();
    Analytics().TrackEvent(std::make_shared<FirebaseInitEvent>(FirebaseInit::InitTime, syncTime));
    Logger().Log(LoggerOrigin, fmt::format("Firebase remote config @ {}s", syncTime));
}

void Corvane::OnPostInit() {
    if (platform::Vendors::Installed()) {
        StartRoutine(InitFirebaseRemoteConfig());
    }
    const AnrWatchdogConfig watchdog = _dataService->GetAnrWatchdogConfig();
    if (watchdog.enabled) {
        // The timeout is a parameter and not a capture: a coroutine copies its parameters into its
        // frame, while captures live in the lambda object, which is gone before the wait ends.
        // With the post-init delay, the watchdog starts about 1 + 5 = 6 seconds of game time after
        // publication.
        StartRoutine([](std::int32_t timeout) -> engine::Routine {
            co_await engine::WaitSeconds{AnrWatchdogDelay};
            AnrWatchdog::Initialize(timeout);
        }(watchdog.timeout));
    }
    // An empty version is reported as an error with an exception attached, but the SDK keeps
    // running.
    if (VelloraRemoteConfig::Static().version.empty()) {
        Logger().LogError(
            LoggerOrigin, "Remote config is not set",
            std::make_exception_ptr(std::runtime_error("VelloraRemoteConfig version is empty")));
    }
}

}  // namespace shoal::sdk
