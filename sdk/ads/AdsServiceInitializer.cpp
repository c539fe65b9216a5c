/*
 * Brings up the ads stack step by step: the ad-quality SDK, the consent step, the loader and
 * service layers, the mediation SDK, the ad units and last the swap in the facade. The state lives
 * in Run, which vendor callbacks and main-thread routines share. Each consent branch leads to
 * InitAdsService, even after an error, so consent trouble does not by itself keep ads from
 * starting. The awaited routine ends when the consent step does; the mediation SDK may answer
 * later.
 */
#include "sdk/ads/AdsServiceInitializer.h"

#include <map>
#include <stdexcept>

#include <fmt/format.h>

#include "platform/Vendors.h"
#include "sdk/ads/AdLoadWatchdog.h"
#include "sdk/ads/AdsService.h"
#include "sdk/ads/AmazonAdsLoader.h"
#include "sdk/ads/AppHarbrAdsLoader.h"
#include "sdk/ads/ApplovinMaxAdsLoader.h"
#include "sdk/ads/ApplovinMaxAdsService.h"
#include "sdk/ads/ApplovinMaxCallbackListener.h"
#include "sdk/ads/RateLimitedAdsService.h"
#include "sdk/analytics/AdEvents.h"
#include "sdk/analytics/AnalyticsEvents.h"
#include "sdk/analytics/FirebaseEventBuilder.h"
#include "sdk/analytics/SystemLoadTracking.h"
#include "sdk/backend/Vellora.h"
#include "sdk/core/Corvane.h"
#include "sdk/core/ICorvaneExtension.h"
#include "sdk/core/TimeUtils.h"
#include "sdk/logging/ILoggerService.h"

namespace shoal::sdk {
namespace {

using platform::UmpConsentStatus;

// Ten polls a second, so the awaiting caller learns of the finished consent step about 0.1 s late
// at worst, plus the frame time.
constexpr double kConsentPollSeconds = 0.1;
constexpr const char* kEmptyAdvertisingId = "00000000-0000-0000-0000-000000000000";
constexpr const char* kCorvaneOrigin = "Corvane";

}  // namespace

// Must be owned by a shared_ptr, because the steps call shared_from_this() and weak_from_this().
// The routines are static and take that pointer by value, so their frames keep the run alive while
// they are suspended.
class AdsServiceInitializer::Run final : public std::enable_shared_from_this<Run> {
  public:
    explicit Run(const AdsServiceInitializerContext& context)
        : _services(context.Services),
          _adsService(context.Ads),
          _appMarketConfig(context.MarketConfig) {}

    static engine::Routine DoInitialize(std::shared_ptr<Run> self);

  private:
    void InitAppHarbr();
    void InitCmp();
    void OnConsentInfoUpdated(const std::optional<platform::UmpFormError>& error);
    void OnConsentFormDismissed(const std::optional<platform::UmpFormError>& error);
    void ShowDefaultConsentDialog(std::string reason);
    static engine::Routine ShowDefaultConsentDialogRoutine(std::shared_ptr<Run> self,
                                                           std::string reason);
    void SetConsentStatus(bool status);
    static engine::Routine SetConsentStatusRoutine(std::shared_ptr<Run> self, bool status);
    void InitAdsService();
    void InitMaxSdk(std::shared_ptr<RateLimitedAdsService> service,
                    std::shared_ptr<AppHarbrAdsLoader> loader, ApplovinMaxConfig config);
    void OnMaxSdkInitialized(const platform::MaxSdkConfiguration& configuration);
    void InitMaxSdkAdUnits();

    void Log(const std::string& message) {
        _services.Logger->Log(AdsServiceConfig::LoggerOrigin, message);
    }
    void Warn(const std::string& message) {
        _services.Logger->LogWarning(AdsServiceConfig::LoggerOrigin, message);
    }
    void Track(std::shared_ptr<const IAnalyticsEvent> event) {
        _services.Analytics->TrackEvent(std::move(event));
    }

    CorvaneBaseServices _services;
    // Not owned; the facade must outlive the run and any callback still pending.
    AdsService* _adsService;
    AppMarketConfig _appMarketConfig;
    // Stays null when the watchdog is switched off in the ad configuration; InitMaxSdkAdUnits
    // tests for that.
    std::shared_ptr<AdLoadWatchdog> _adLoadWatchdog;
    // Set by InitAdsService and polled by DoInitialize. It says that the consent step is over, not
    // that ads are ready.
    bool _cmpComplete = false;
    // The stack being started, until it is installed in the facade.
    std::shared_ptr<RateLimitedAdsService> _service;
    std::shared_ptr<AppHarbrAdsLoader> _loader;
    // Empty until InitMaxSdk fills it, since the configuration is built after the consent step.
    // InitMaxSdkAdUnits dereferences it without a check.
    std::optional<ApplovinMaxConfig> _config;
    // DoInitialize returns early when this is null, so the later steps dereference it freely.
    platform::IMaxSdk* _maxSdk = nullptr;
    // May stay null; InitCmp then takes the error path, which does not touch it.
    platform::IUmpConsent* _consent = nullptr;
    platform::VendorSubscriptions _appHarbrSubscription;
    // The handler stored here holds a shared_ptr to the run that owns the subscription. This cycle
    // keeps the run alive until the SDK answers and OnMaxSdkInitialized clears it.
    platform::VendorSubscriptions _maxSubscription;
};

std::unique_ptr<IServiceInitializer<IAdsService>> AdsServiceInitializerFactory::Create(
    const AdsServiceInitializerContext& context) {
    // A maker placed in the slot takes precedence over the built-in initializer.
    if (MakerSlot()) {
        return MakerSlot()(context);
    }
    return std::make_unique<AdsServiceInitializer>(context);
}

AdsServiceInitializer::AdsServiceInitializer(const AdsServiceInitializerContext& context)
    : _facade(context.Ads), _run(std::make_shared<Run>(context)) {}

// Sets the output before the returned routine is awaited, so the caller can use the facade while
// the stack is still starting. The pointer shares no ownership: it is non-null, but releasing it
// deletes nothing.
engine::Routine AdsServiceInitializer::Initialize(std::shared_ptr<IAdsService>& service) {
    // The facade belongs to the SDK; the caller only borrows it.
    service = std::shared_ptr<IAdsService>(std::shared_ptr<void>(), _facade);
    return Run::DoInitialize(_run);
}

engine::Routine AdsServiceInitializer::Run::DoInitialize(std::shared_ptr<Run> self) {
    // With ads switched off for good, the run ends before the consent step, so the user is not
    // asked and no vendor SDK is started.
    if (self->_adsService->IsPermanentlyDisabled()) {
        self->_adsService->DisableAdsService();
        co_return;
    }
    // The outside SDKs of this run, as installed when it starts.
    self->_maxSdk = platform::Vendors::Mediation();
    self->_consent = platform::Vendors::Consent();
    // Checked ahead of the consent step, so nobody is asked for consent when no ads could follow.
    // The facade keeps the service it has.
    if (self->_maxSdk == nullptr) {
        self->Warn("No mediation SDK installed; ads stay unavailable");
        co_return;
    }
    if (auto* mobileAds = platform::Vendors::MobileAds()) {
        mobileAds->SetRaiseAdEventsOnMainThread(true);
    }
    // Does not wait for the SDK's answer, and errors raised during its setup are caught and
    // logged, so the consent step follows either way.
    self->InitAppHarbr();
    self->InitCmp();
    // There is no time limit, as a consent form may stay open for as long as the user likes. With
    // polls at 0.1, 0.2 and 0.3 s, a consent step that ends at 0.25 s is noticed at 0.3 s. If it
    // ended inside InitCmp, the loop is skipped.
    while (!self->_cmpComplete) {
        co_await engine::WaitRealSeconds{kConsentPollSeconds};
    }
}

void AdsServiceInitializer::Run::InitAppHarbr() {
    const AppHarbrConfig settings = _services.Data->GetAdConfig().appHarbr;
    if (!settings.enabled) {
        return;
    }
    try {
        platform::IAppHarbr* appHarbr = platform::Vendors::AppHarbr();
        // Missing SDK and missing key are thrown so that they share the logging path of real SDK
        // exceptions below.
        if (appHarbr == nullptr) {
            throw std::logic_error("no AppHarbr SDK installed");
        }
        const float start = TimeUtils::GetSecondsSinceProcessStarted();
        // Subscribed before Initialize is called, so an answer given during that call is not
        // missed.
        _appHarbrSubscription.Add(
            appHarbr->OnInitializationComplete(),
            [self = shared_from_this(), start, appHarbr](const std::optional<std::string>& error) {
                // Answered once; the subscription, which keeps this run alive, goes.
                auto keepAlive = self;
                self->_appHarbrSubscription.Clear();
                if (error) {
                    self->_services.Logger->LogError(
                        AdsServiceConfig::LoggerOrigin,
                        "AppHarbr initialization failed: [" + *error + "]");
                    return;
                }
                const float finish = TimeUtils::GetSecondsSinceProcessStarted();
                self->_services.Logger->Log(kCorvaneOrigin,
                                            fmt::format("AppHarbr initialized @ {:.2f}s", finish));
                self->_services.Logger->SetCustomKey("AppHarbr", fmt::format("{:.0f}", finish));
                self->Track(std::make_shared<SubsystemLoadEvent>("AppHarbr", appHarbr->Version(),
                                                                 start, finish));
            });
        if (!settings.apiKey || settings.apiKey->empty()) {
            throw std::invalid_argument("AppHarbr apiKey is null or empty");
        }
        platform::AppHarbrConfiguration configuration;
        configuration.androidKey = *settings.apiKey;
        configuration.debugSettings.debug = Vellora::Static().debugDevice;
        configuration.limitFullscreenAdsInSeconds = settings.limitFullscreenAdsInSeconds;
        appHarbr->Initialize(platform::AppHarbrMediationSdk::Max, configuration);
    } catch (...) {
        _services.Logger->LogError(AdsServiceConfig::LoggerOrigin, "AppHarbr initialization failed",
                                   std::current_exception());
    }
}

void AdsServiceInitializer::Run::InitCmp() {
    const CmpConfig cmp = _services.Data->GetCmpConfig();
    if (!cmp.enabled) {
        Log("CMP disabled");
        // The dialog routine ends in InitAdsService, which completes the consent step; returning
        // here therefore does not leave DoInitialize polling.
        ShowDefaultConsentDialog("configuration");
        SetConsentStatus(true);
        return;
    }
    Log("CMP enabled");
    const std::string& idfa = Vellora::Static().deviceIDFA;
    const bool emptyIdfa = idfa.empty() || idfa == kEmptyAdvertisingId;
    // An empty IDFA skips the consent platform unless the configuration allows the flow for it;
    // with enabledForEmptyIdfa set, execution goes on below.
    if (emptyIdfa && !cmp.enabledForEmptyIdfa) {
        Warn("CMP disabled for an empty IDFA");
        ShowDefaultConsentDialog("empty IDFA");
        return;
    }
    Track(std::make_shared<ConsentInitEvent>("UMP"));
    // A missing consent platform is reported as an error with code 0, so it takes the same
    // fallback as a failed update.
    if (_consent == nullptr) {
        OnConsentInfoUpdated(platform::UmpFormError{0, "no consent platform installed"});
        return;
    }
    // The callback holds the run weakly, so an answer that comes after the run is gone is ignored.
    // While the answer is pending, the frame of DoInitialize keeps the run alive.
    _consent->Update(platform::UmpRequestParameters{false},
                     [weak = weak_from_this()](const std::optional<platform::UmpFormError>& error) {
                         if (auto self = weak.lock()) {
                             self->OnConsentInfoUpdated(error);
                         }
                     });
}

void AdsServiceInitializer::Run::OnConsentInfoUpdated(
    const std::optional<platform::UmpFormError>& error) {
    // On an error the user gets the game's own dialog and Firebase is told no, yet the ads stack
    // still starts once that dialog is done.
    if (error) {
        Warn(fmt::format("CMP error [{}/{}]", error->Code, error->Message));
        Track(std::make_shared<ConsentErrorEvent>("generic", error->Code));
        ShowDefaultConsentDialog("form error");
        SetConsentStatus(false);
        return;
    }
    // Valid only past the error return above, because a null _consent arrives here together with
    // an error.
    platform::IUmpConsent& consent = *_consent;
    const UmpConsentStatus status = consent.ConsentStatus();
    Log(fmt::format("CMP consent status : {}", platform::UmpConsentStatusName(status)));
    Track(std::make_shared<ConsentStatusEvent>(status));
    SystemLoadTracking::HandleConsentStatusUpdate(status);
    switch (status) {
        case UmpConsentStatus::Required:
            // The consent step stays open until this callback runs; nothing else on this branch
            // calls InitAdsService.
            consent.LoadAndShowConsentFormIfRequired(
                [weak = weak_from_this()](const std::optional<platform::UmpFormError>& formError) {
                    if (auto self = weak.lock()) {
                        self->OnConsentFormDismissed(formError);
                    }
                });
            break;
        case UmpConsentStatus::Obtained:
            InitAdsService();
            break;
        case UmpConsentStatus::Unknown:
        case UmpConsentStatus::NotRequired:
            ShowDefaultConsentDialog("form status");
            SetConsentStatus(true);
            break;
    }
}

// What the user chose in the form is the consent platform's business, not this handler's.
void AdsServiceInitializer::Run::OnConsentFormDismissed(
    const std::optional<platform::UmpFormError>& error) {
    // Both outcomes end the consent step and start the stack. They differ in the event tracked and
    // in the value sent to Firebase.
    if (!error) {
        Log("CMP consent granted");
        Track(std::make_shared<ConsentGrantedEvent>());
        InitAdsService();
        SetConsentStatus(true);
        return;
    }
    Warn(fmt::format("CMP form error [{}/{}]", error->Code, error->Message));
    Track(std::make_shared<ConsentErrorEvent>("form", error->Code));
    InitAdsService();
    SetConsentStatus(false);
}

void AdsServiceInitializer::Run::ShowDefaultConsentDialog(std::string reason) {
    _services.Threading->ExecuteOnMainThread(
        ShowDefaultConsentDialogRoutine(shared_from_this(), std::move(reason)));
}

engine::Routine AdsServiceInitializer::Run::ShowDefaultConsentDialogRoutine(
    std::shared_ptr<Run> self, std::string reason) {
    // Without an extension there is no dialog to show and the stack starts at once. With one, the
    // stack waits until the dialog has finished.
    if (ICorvaneExtension* extension = self->_services.Extension) {
        self->Log("CMP show default dialog : " + reason);
        self->Track(std::make_shared<ConsentInitEvent>("default"));
        co_await extension->ShowDefaultConsentDialog();
    }
    self->InitAdsService();
}

void AdsServiceInitializer::Run::SetConsentStatus(bool status) {
    _services.Threading->ExecuteOnMainThread(SetConsentStatusRoutine(shared_from_this(), status));
}

// Runs beside the ads start-up rather than within it: Firebase may become ready much later, and
// InitAdsService does not wait for it. All four consent types get the same value, so a status of
// false denies both storage and both advertising uses.
engine::Routine AdsServiceInitializer::Run::SetConsentStatusRoutine(std::shared_ptr<Run> self,
                                                                    bool status) {
    engine::WaitUntil ready{[] { return FirebaseEventBuilder::FirebaseReady(); }};
    co_await ready;
    try {
        using platform::FirebaseConsentType;
        platform::Vendors::FirebaseAnalytics().SetConsent(
            {{FirebaseConsentType::AdStorage, status},
             {FirebaseConsentType::AnalyticsStorage, status},
             {FirebaseConsentType::AdUserData, status},
             {FirebaseConsentType::AdPersonalization, status}});
    } catch (...) {
        self->_services.Logger->LogError(AdsServiceConfig::LoggerOrigin,
                                         "Firebase consent could not be set",
                                         std::current_exception());
    }
}

void AdsServiceInitializer::Run::InitAdsService() {
    // Set before the early return below, since otherwise DoInitialize would keep polling when a
    // service is already in place.
    _cmpComplete = true;
    if (_adsService->IsInitialized()) {
        Warn("AdsService already initialized");
        return;
    }
    platform::IMaxSdk& maxSdk = *_maxSdk;
    ApplovinMaxConfig config(_services.Data, _appMarketConfig);
    // The stack is built from the inside out: each loader receives the one before it, the MAX
    // service receives the outermost loader, and the rate limiter wraps that service. Calls on the
    // loader must enter at appHarbrLoader, or the outer layers would be bypassed.
    auto maxLoader = std::make_shared<ApplovinMaxAdsLoader>(_services, config, maxSdk);
    auto amazonLoader = std::make_shared<AmazonAdsLoader>(
        maxLoader, _services, config, platform::Vendors::Aps(), maxSdk.IsTablet());
    auto appHarbrLoader = std::make_shared<AppHarbrAdsLoader>(amazonLoader, _services, config,
                                                              platform::Vendors::AppHarbr());
    auto maxService =
        std::make_shared<ApplovinMaxAdsService>(appHarbrLoader, _services, config, maxSdk);
    auto rateLimited = std::make_shared<RateLimitedAdsService>(maxService, _services);
    const AdLoadWatchdogConfig watchdog = _services.Data->GetAdConfig().adLoadWatchdog;
    if (watchdog.enabled) {
        // Created here but started in InitMaxSdkAdUnits. A check made before the first loads were
        // requested could take formats that have not begun for stalled ones.
        _adLoadWatchdog = AdLoadWatchdog::Create(watchdog.cooldown, rateLimited, appHarbrLoader,
                                                 config, _services, Corvane::LifecycleManager());
    }
    InitMaxSdk(rateLimited, appHarbrLoader, config);
}

void AdsServiceInitializer::Run::InitMaxSdk(std::shared_ptr<RateLimitedAdsService> service,
                                            std::shared_ptr<AppHarbrAdsLoader> loader,
                                            ApplovinMaxConfig config) {
    platform::IMaxSdk& maxSdk = *_maxSdk;
    SystemLoadTracking::ApplovinMaxInitStartTime = TimeUtils::GetSecondsSinceProcessStarted();
    // Kept in members because the SDK may answer long after this method has returned.
    _service = std::move(service);
    _loader = std::move(loader);
    _config = std::move(config);
    // Consent is recorded with the consent platform; the mediation SDK is always told yes.
    maxSdk.SetHasUserConsent(true);
    // Set up before the SDK is started and before any ad unit is loaded in this run.
    ApplovinMaxCallbackListener::Init(_services, maxSdk);
    // An SDK that is already running needs no start, so the ad units are set up directly.
    if (maxSdk.IsInitialized()) {
        InitMaxSdkAdUnits();
        return;
    }
    // The subscription precedes InitializeSdk, so an answer raised during that call still reaches
    // the handler.
    _maxSubscription.Add(
        maxSdk.OnSdkInitializedEvent(),
        [self = shared_from_this()](const platform::MaxSdkConfiguration& configuration) {
            self->OnMaxSdkInitialized(configuration);
        });
    maxSdk.InitializeSdk();
}

void AdsServiceInitializer::Run::OnMaxSdkInitialized(
    const platform::MaxSdkConfiguration& configuration) {
    // Answered once; the subscription, which keeps this run alive, goes.
    auto keepAlive = shared_from_this();
    _maxSubscription.Clear();
    // On failure the new stack is not installed and the watchdog is not started; the facade keeps
    // the service it had.
    if (!configuration.IsSuccessfullyInitialized) {
        _services.Logger->LogError(AdsServiceConfig::LoggerOrigin, "MaxSdk initialization failure");
        return;
    }
    _services.Logger->SetCustomKey("Country", configuration.CountryCode);
    Track(std::make_shared<ApplovinMaxInitStatusEvent>(_maxSdk->GetAvailableMediatedNetworks()));
    InitMaxSdkAdUnits();
}

// Needs _service, _loader and _config from InitMaxSdk, and gives the first two away, so it can run
// once per stack.
void AdsServiceInitializer::Run::InitMaxSdkAdUnits() {
    const ApplovinMaxConfig& config = *_config;
    IAdsLoader& loader = *_loader;
    // For each format the Initialize call comes before the first create or load. A slot that is
    // switched off is logged and does not hold up the others.
    if (config.BannerEnabled()) {
        loader.InitializeBanner();
        loader.CreateBanner();
    } else {
        Warn("AD Banner slot disabled");
    }
    if (config.MrecEnabled()) {
        loader.InitializeMrec();
        loader.CreateMrec();
    } else {
        Warn("AD MREC slot disabled");
    }
    if (config.InterEnabled()) {
        loader.InitializeInterstitial();
        loader.LoadInterstitial();
    } else {
        Warn("AD Interstitial slot disabled");
    }
    if (config.RewardEnabled()) {
        loader.InitializeRewarded();
        loader.LoadRewarded();
    } else {
        Warn("AD Rewarded slot disabled");
    }
    // The swap may show a banner or MREC asked for earlier, so both must have been created by now.
    // The run gives up its references to the service and the loader here: if it kept them, the
    // stack would outlive its removal from the facade and the watchdog would not see it expire.
    _adsService->ReplaceService(std::exchange(_service, nullptr));
    _loader.reset();
    // Started after the load requests, which leaves them one cooldown before the first check. If
    // ads were switched off meanwhile and the stack was dropped, that check ends the task.
    if (_adLoadWatchdog) {
        _adLoadWatchdog->StartUpdateTask();
    }
    platform::IMaxSdk& maxSdk = *_maxSdk;
    // Needs both a debug device and the configuration switch, so the switch alone does not open
    // the debugger for ordinary players.
    if (Vellora::Static().debugDevice && config.ShowMediationDebugger()) {
        maxSdk.ShowMediationDebugger();
    }
    // Both times count from process start. With a start of 4.50 and a finish of 6.75, the log
    // shows 6.75s and the event carries both values, a load of 2.25 s.
    const float finish = TimeUtils::GetSecondsSinceProcessStarted();
    _services.Logger->Log(kCorvaneOrigin,
                          fmt::format("AppLovin MAX initialized @ {:.2f}s", finish));
    Track(std::make_shared<SubsystemLoadEvent>(
        "AppLovinMax", maxSdk.Version(), SystemLoadTracking::ApplovinMaxInitStartTime, finish));
}

}  // namespace shoal::sdk
