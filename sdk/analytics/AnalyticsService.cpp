/*
 * Carries tracked events to the main thread, folds them into a shared analytics context and hands
 * each to the handler registered for its exact type. TrackEvent posts to Dispatch, which holds
 * events back until Corvane is initialized; Handle then counts the event, updates the context and
 * calls the sinks. The Adjust sink runs later, once Adjust has said whether it is enabled.
 * Adjust's ad id and attribution arrive through callbacks, so the id has its own lock and
 * attribution is posted to the main thread. The service must be owned by a shared_ptr, and Start
 * must run before level or ad events are handled.
 */
#include "sdk/analytics/AnalyticsService.h"

#include <climits>
#include <stdexcept>
#include <type_traits>

#include <fmt/format.h>
#include <nlohmann/json.hpp>

#include "engine/core/Time.h"
#include "platform/Platform.h"
#include "platform/Vendors.h"
#include "sdk/analytics/AdEvents.h"
#include "sdk/analytics/AnalyticsEventHandlers.h"
#include "sdk/analytics/AnalyticsEvents.h"
#include "sdk/analytics/CpaEventsService.h"
#include "sdk/analytics/FirebaseEventBuilder.h"
#include "sdk/analytics/SystemLoadTracking.h"
#include "sdk/backend/Vellora.h"
#include "sdk/core/Corvane.h"
#include "sdk/core/CorvaneMainThreadDispatcher.h"
#include "sdk/core/ErrorDescription.h"
#include "sdk/core/TimeUtils.h"
#include "sdk/core/UAService.h"

namespace shoal::sdk {
namespace {

constexpr const char* kOrigin = AnalyticsServiceConfig::LoggerOrigin;

// Per thread, so handling an exception event on the main thread does not change what
// IsHandlingExceptionEvent tells other threads.
thread_local bool handlingExceptionEvent = false;

// Marks the thread for the lifetime of one Handle call and puts the earlier value back on every
// way out, early returns included. Nesting keeps the mark: if an ordinary event is handled inside
// an exception event, the flag stays true through the inner scope and turns false only when the
// outer one ends.
class ExceptionEventScope {
  public:
    explicit ExceptionEventScope(bool active) : _previous(handlingExceptionEvent) {
        handlingExceptionEvent = _previous || active;
    }
    ~ExceptionEventScope() { handlingExceptionEvent = _previous; }

  private:
    bool _previous;
};

// Events of the context-updating classes are final, so their exact type tells them apart, and
// comparing types costs far less than a cast per class.
template <class E>
const E* As(const IAnalyticsEvent& event) {
    // The exact type comparison would miss classes derived from E, so E must be final. Equal types
    // also make the static_cast below valid without a runtime check.
    static_assert(std::is_final_v<E>);
    return typeid(event) == typeid(E) ? static_cast<const E*>(&event) : nullptr;
}

// The crash reporter's form of an error, with the cause as its inner error.
platform::CrashlyticsException MessageException(const std::string& message,
                                                std::exception_ptr cause) {
    platform::CrashlyticsException recorded{"shoal::sdk::CorvaneException", message, "", {}};
    if (cause) {
        recorded.inner.push_back(CrashlyticsExceptionOf(cause));
    }
    return recorded;
}

std::string AttributionJson(const platform::AdjustAttribution& attribution,
                            const std::string& adid) {
    // An unknown cost stays out of the document rather than reading as a cost of zero.
    nlohmann::ordered_json info{{"adid", adid},
                                {"network", attribution.network},
                                {"campaign", attribution.campaign},
                                {"adgroup", attribution.adgroup},
                                {"creative", attribution.creative},
                                {"trackerToken", attribution.trackerToken},
                                {"currency", attribution.costCurrency}};
    if (attribution.cost) {
        info["cost"] = *attribution.cost;
    }
    // Compact output with non-ASCII text left as it is. The replace handler swaps invalid UTF-8 in
    // a campaign name for the replacement character, where the default handler would throw and
    // lose the whole document.
    return info.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace);
}

}  // namespace

// Registration and the Adjust callbacks are left to Start, because weak_from_this and
// shared_from_this work only once a shared_ptr owns the object, which is not yet so in a
// constructor.
AnalyticsService::AnalyticsService(std::vector<CpaEvent> cpaEvents,
                                   std::string currentConfigVersion,
                                   std::string initialConfigVersion, std::string buildId,
                                   std::shared_ptr<IUAService> uaService)
    : _analyticsContext(std::move(currentConfigVersion), std::move(initialConfigVersion),
                        std::move(buildId)),
      _cpaEvents(std::move(cpaEvents)),
      _uaService(std::move(uaService)) {
    // Events are carried to the main thread by the dispatcher; it must exist before any arrives.
    Corvane::Threading();
}

// Defined here, where CpaEventsService.h is included, so that the CPA service is a complete type
// when it is deleted.
AnalyticsService::~AnalyticsService() = default;

bool AnalyticsService::IsHandlingExceptionEvent() {
    return handlingExceptionEvent;
}

// The order matters: handlers must be registered before ReportLoadPhases tracks the first events,
// and UpdateContext uses _cpaEventsService without a null check. A second call would throw on the
// first handler type that is already registered.
void AnalyticsService::Start() {
    for (auto& handler : BuiltInEventHandlers()) {
        RegisterEventHandler(std::move(handler));
    }
    _cpaEventsService = std::make_unique<CpaEventsService>(*this, _cpaEvents);
    StartAdjust();
    ReportLoadPhases();
}

// Returns the cached id, or asks Adjust and returns whatever is cached right after that. The
// result is empty if the answer has not come yet, so callers must accept an empty string and may
// ask again later. The lock is released before GetAdid because the callback takes the same lock
// and might run within the call.
std::string AnalyticsService::AdjustAdId() const {
    {
        std::lock_guard lock(_adjustAdIdLock);
        if (!_adjustAdId.empty()) {
            return _adjustAdId;
        }
    }
    // This const method gets a weak pointer to const, hence the cast in the callback that stores
    // the id. An answer that comes after the service is gone is dropped.
    std::weak_ptr<const AnalyticsService> weak = weak_from_this();
    platform::Vendors::Adjust().GetAdid([weak](const std::string& adId) {
        if (auto self = std::const_pointer_cast<AnalyticsService>(weak.lock())) {
            self->HandleAdjustAdId(adId);
        }
    });
    std::lock_guard lock(_adjustAdIdLock);
    return _adjustAdId;
}

// Allows one handler per event type; a duplicate throws and the first one stays in place. Supports
// is asked only here and the answers are kept, so a handler that changes its answer later has no
// effect.
void AnalyticsService::RegisterEventHandler(std::shared_ptr<IAnalyticsEventHandler> handler) {
    const std::type_index type = handler->EventType();
    RegisteredHandler registered{handler, {}};
    for (const AnalyticsSink sink : {AnalyticsSink::Debug, AnalyticsSink::Firebase,
                                     AnalyticsSink::Vellora, AnalyticsSink::Adjust}) {
        registered.sinks[static_cast<std::size_t>(sink)] = handler->Supports(sink);
    }
    if (!_handlers.try_emplace(type, std::move(registered)).second) {
        throw std::invalid_argument(
            fmt::format("Event handler already registered for {}", TypeName(type)));
    }
}

void AnalyticsService::TrackEvent(std::shared_ptr<const IAnalyticsEvent> event,
                                  std::shared_ptr<IAnalyticsEvent::IExtender> extender) {
    // The captured shared_ptr keeps the service alive until the posted call has run.
    // shared_from_this throws if no shared_ptr owns the service.
    CorvaneMainThreadDispatcher::Post(
        [self = shared_from_this(), event = std::move(event), extender = std::move(extender)] {
            self->Dispatch(event, extender);
        });
}

// Keeps events in order across initialization. If A and B arrive before Corvane is initialized and
// C after it, the call for C runs A, then B, then C. Nothing else drains the queue, so held events
// wait for the next tracked event.
void AnalyticsService::Dispatch(const std::shared_ptr<const IAnalyticsEvent>& event,
                                const std::shared_ptr<IAnalyticsEvent::IExtender>& extender) {
    std::lock_guard lock(_eventsQueueLock);
    try {
        if (!Corvane::Initialized()) {
            // The raw this is enough because the queue belongs to the service. The event and
            // extender are captured as shared pointers, since the caller's references end with
            // this call.
            _eventsQueue.push_back([this, event, extender] { Handle(event, extender); });
            return;
        }
        if (!_eventsQueue.empty()) {
            std::vector<std::function<void()>> deferred;
            // Emptying the member first means no action can be run twice, and the loop does not
            // walk a vector that might grow under it.
            deferred.swap(_eventsQueue);
            for (const auto& action : deferred) {
                action();
            }
        }
        Handle(event, extender);
    } catch (...) {
        // Handle catches errors from handlers and context updates itself, so this mainly covers
        // the initialization check and the queue.
        Corvane::Logger().LogError(kOrigin, "TrackEvent error", std::current_exception());
    }
}

void AnalyticsService::Handle(const std::shared_ptr<const IAnalyticsEvent>& event,
                              const std::shared_ptr<IAnalyticsEvent::IExtender>& extender) {
    // Declared outside the try block so that the flag is still set while the catch block below
    // logs the error. A local of the try block would already be destroyed by then.
    const ExceptionEventScope scope(As<CorvaneExceptionEvent>(*event) != nullptr);
    try {
        SessionContext& session = _analyticsContext.Session;
        // Counts every event that gets here, including those without a handler. The count stays at
        // INT_MAX once it is reached, because overflowing a signed int is undefined behavior.
        session.SessionEventId =
            session.SessionEventId == INT_MAX ? INT_MAX : session.SessionEventId + 1;
        const IAnalyticsEvent& tracked = *event;
        // True means the event only supplied context, so it needs no handler and causes no
        // warning.
        if (UpdateContext(tracked)) {
            return;
        }
        // typeid on the reference gives the dynamic type, so a handler registered for a base class
        // is not found for a derived event.
        const auto found = _handlers.find(typeid(tracked));
        if (found == _handlers.end()) {
            Corvane::Logger().LogWarning(
                kOrigin, fmt::format("No event handler found for [{}]", TypeName(typeid(tracked))));
            return;
        }
        CallSinks(found->second, event, extender.get());
    } catch (...) {
        Corvane::Logger().LogError(kOrigin, "TrackEvent error", std::current_exception());
    }
}

// Runs before the handler lookup, so handlers see a context that already includes this event. As
// compares exact types, so at most one branch applies. Returns true when the event has done its
// whole job here.
bool AnalyticsService::UpdateContext(const IAnalyticsEvent& event) {
    AdsContext& ads = _analyticsContext.Ads;
    const double now = engine::Time::RealtimeSinceStartupAsDouble();
    if (const auto* exception = As<CorvaneExceptionEvent>(event)) {
        // When crash reporting is off or not ready, only the report is skipped and the event still
        // goes to its handler. A message is recorded with the cause as its inner error; without a
        // message, the cause is recorded by itself.
        if (FirebaseEventBuilder::FirebaseReady() &&
            platform::Vendors::Crashlytics().IsCrashlyticsCollectionEnabled()) {
            auto& crashlytics = platform::Vendors::Crashlytics();
            if (exception->Message) {
                crashlytics.Log("Error [" + *exception->Message + "]");
                crashlytics.LogException(MessageException(*exception->Message, exception->Cause));
            } else if (exception->Cause) {
                crashlytics.LogException(CrashlyticsExceptionOf(exception->Cause));
            }
        }
    } else if (const auto* gameStart = As<GameStartEvent>(event)) {
        // Overrides the increment made in Handle, so the game start is event 1 of its session. A
        // count of 57 goes to 58, then to 1, and the next event gets 2.
        _analyticsContext.Session.SessionEventId = 1;
        _analyticsContext.Session.SessionId = gameStart->SessionId;
    } else if (const auto* complete = As<LevelCompleteEvent>(event)) {
        _cpaEventsService->TrackLevelComplete(complete->Level);
    } else if (const auto* start = As<LevelStartEvent>(event)) {
        _analyticsContext.Game.CurrentLevel = start->Level;
    } else if (const auto* request = As<AdRequestEvent>(event)) {
        const AdType type = request->AdvertisementType;
        // A new request wipes what the previous ad of the same type left behind, so that later
        // events do not report the old ad's details. Other ad types keep theirs.
        ads.IncrementAdRequestCount(type);
        ads.SetRequestStartTime(type, now);
        ads.ClearLoadedAd(type);
        ads.ClearCreativeReviewId(type);
        ads.ClearAdWatchStartTime(type);
        ads.ClearLevelContext(type);
    } else if (const auto* shown = As<AdShownEvent>(event)) {
        // Only a successful show counts as an impression for CPA; a failed one still goes to its
        // handler.
        if (shown->Success) {
            _cpaEventsService->TrackAdImpression(shown->AdvertisementType);
        }
    } else if (const auto* creative = As<AdReviewCreativeIdGeneratedEvent>(event)) {
        ads.SetCreativeReviewId(creative->AdType, creative->CreativeId);
        return true;
    } else if (const auto* levelContext = As<ShowAdsLevelContextEvent>(event)) {
        ads.SetLevelContext(levelContext->AdvertisementType, levelContext->LevelContext);
        return true;
    } else if (const auto* adStart = As<AdStartEvent>(event)) {
        ads.SetAdWatchStartTime(adStart->AdvertisementType, now);
    } else if (const auto* loaded = As<AdLoadedEvent>(event)) {
        ads.SetLoadedAd(loaded->AdvertisementType, loaded->MaxSdkAdInfo);
    }
    return false;
}

// Sinks are called in a fixed order, each guarded, so a failure in one does not keep the event
// from the next. The Adjust step takes the shared pointer instead of a reference, because its
// handler may run after this call has returned.
void AnalyticsService::CallSinks(const RegisteredHandler& registered,
                                 const std::shared_ptr<const IAnalyticsEvent>& event,
                                 IAnalyticsEvent::IExtender* extender) {
    IAnalyticsEventHandler& handler = *registered.handler;
    if (Vellora::Static().debugDevice && registered.Has(AnalyticsSink::Debug)) {
        TrackGuarded(handler, AnalyticsSink::Debug, *event, extender);
    }
    if (registered.Has(AnalyticsSink::Firebase)) {
        TrackGuarded(handler, AnalyticsSink::Firebase, *event, extender);
    }
    if (registered.Has(AnalyticsSink::Vellora)) {
        TrackGuarded(handler, AnalyticsSink::Vellora, *event, extender);
    }
    if (registered.Has(AnalyticsSink::Adjust)) {
        AwaitAdjust(handler, event);
    }
}

// Collects events while a single question to Adjust is open: three events tracked before the
// answer cause one IsEnabled call and run together. The list and flag need no lock, since they are
// used only from calls posted to the main thread.
void AnalyticsService::AwaitAdjust(IAnalyticsEventHandler& handler,
                                   std::shared_ptr<const IAnalyticsEvent> event) {
    // The raw handler pointer stays valid because _handlers owns the handler as long as the
    // service lives.
    _awaitingAdjust.push_back({&handler, std::move(event)});
    if (_adjustAsked) {
        return;
    }
    // Set before the call. If it were set afterwards, an answer handled during the call would
    // clear it too early, and later events would wait for a question nobody asked.
    _adjustAsked = true;
    // Adjust answers on its own thread; the handlers still run here, where the context lives.
    std::weak_ptr<AnalyticsService> weak = weak_from_this();
    platform::Vendors::Adjust().IsEnabled([weak](bool enabled) {
        CorvaneMainThreadDispatcher::Post([weak, enabled] {
            if (auto service = weak.lock()) {
                service->RunAwaitingAdjust(enabled);
            }
        });
    });
}

// Takes the list and clears the flag before running anything, so an event tracked meanwhile opens
// a new question and does not change the list being walked. If Adjust is disabled, the waiting
// events are logged and dropped, not retried.
void AnalyticsService::RunAwaitingAdjust(bool enabled) {
    std::vector<AwaitingAdjust> awaiting;
    awaiting.swap(_awaitingAdjust);
    _adjustAsked = false;
    for (const auto& [handler, event] : awaiting) {
        if (!enabled) {
            Corvane::Logger().LogError(kOrigin, "Adjust disabled");
            continue;
        }
        // Adjust handlers get no extender and must accept null. They also see the context as it is
        // now: an event counted as 5 may find SessionEventId at 7 if two more were handled while
        // it waited.
        TrackGuarded(*handler, AnalyticsSink::Adjust, *event, nullptr);
    }
}

void AnalyticsService::TrackGuarded(IAnalyticsEventHandler& handler, AnalyticsSink sink,
                                    const IAnalyticsEvent& event,
                                    IAnalyticsEvent::IExtender* extender) {
    try {
        handler.Track(sink, event, _analyticsContext, extender);
    } catch (...) {
        // Indexed by the sink's enum value, so the order must match AnalyticsSink, and a new sink
        // needs an entry here.
        static constexpr std::array<const char*, 4> kDescriptions{
            "tracking debug event", "tracking firebase event", "tracking vellora event",
            "tracking adjust event"};
        Corvane::Logger().LogError(
            kOrigin, std::string("Failure while ") + kDescriptions[static_cast<std::size_t>(sink)],
            std::current_exception());
    }
}

// Sets the callback parameters before starting Adjust, so they are in place from its first event.
// The session id is the one held at this moment; UpdateContext does not refresh the parameter.
void AnalyticsService::StartAdjust() {
    platform::IAdjust& adjust = platform::Vendors::Adjust();
    const GameContext& game = _analyticsContext.Game;
    adjust.AddGlobalCallbackParameter("config_version_initial", game.InitialConfigVersion);
    adjust.AddGlobalCallbackParameter("config_version_current", game.CurrentConfigVersion);
    adjust.AddGlobalCallbackParameter("session_id",
                                      std::to_string(_analyticsContext.Session.SessionId));
    adjust.AddGlobalCallbackParameter("corvane_build_id", game.BuildId);

    const std::string token = Corvane::CurrentAppMarketConfig().adjustAppToken;
    // Without a token Adjust is not started and the saved id is not loaded, but Start carries on
    // with the load phases.
    if (token.empty()) {
        Corvane::Logger().LogError(kOrigin, "Adjust token is not defined");
        return;
    }
    std::weak_ptr<AnalyticsService> weak = weak_from_this();
    adjust.Start({token, "production", [weak](const platform::AdjustAttribution& attribution) {
                      if (auto self = weak.lock()) {
                          self->HandleAttributionChange(attribution);
                      }
                  }});
    platform::IPreferenceStore& prefs = platform::Platform::Prefs();
    // An id saved by an earlier run is used as it is, without asking Adjust. The lock is needed
    // because Adjust has been started and its callbacks may come on another thread.
    if (prefs.HasKey(SavedAdjustIdKey)) {
        std::lock_guard lock(_adjustAdIdLock);
        _adjustAdId = prefs.GetString(SavedAdjustIdKey);
    } else {
        adjust.GetAdid([weak](const std::string& adId) {
            if (auto self = weak.lock()) {
                self->HandleAdjustAdId(adId);
            }
        });
    }
    Corvane::Logger().Log(kOrigin, fmt::format("Adjust initialized @ {:.2f}s",
                                               TimeUtils::GetSecondsSinceProcessStarted()));
}

// The first non-empty id wins: if "a" arrives and then "b", "a" is cached and saved and "b" is
// ignored. An empty answer leaves the cache empty, so the next AdjustAdId call asks again.
void AnalyticsService::HandleAdjustAdId(const std::string& adId) {
    {
        std::lock_guard lock(_adjustAdIdLock);
        if (!_adjustAdId.empty()) {
            return;
        }
        if (!adId.empty()) {
            _adjustAdId = adId;
        }
    }
    if (adId.empty()) {
        Corvane::Logger().LogError(kOrigin, "Adjust ad id is empty");
        return;
    }
    // Saved outside the lock, so readers of the id do not wait for storage. Only the call that
    // filled the cache gets this far.
    platform::IPreferenceStore& prefs = platform::Platform::Prefs();
    prefs.SetString(SavedAdjustIdKey, adId);
    prefs.Save();
}

void AnalyticsService::HandleAttributionChange(const platform::AdjustAttribution& attribution) {
    std::weak_ptr<AnalyticsService> weak = weak_from_this();
    // Copies the attribution, since the reference may not outlive the callback, and moves to the
    // main thread, where the analytics context is used.
    CorvaneMainThreadDispatcher::Post([weak, attribution] {
        if (auto self = weak.lock()) {
            self->SendAttribution(attribution);
        }
    });
}

void AnalyticsService::SendAttribution(const platform::AdjustAttribution& attribution) {
    if (_uaService) {
        _uaService->UpdateCampaignType(attribution);
    }
    // Copied under the lock so that the sends below run without holding it. It is empty if Adjust
    // has not supplied an id yet.
    std::string adId;
    {
        std::lock_guard lock(_adjustAdIdLock);
        adId = _adjustAdId;
    }
    if (Vellora::Static().debugDevice) {
        Corvane::Logger().Log(
            kOrigin,
            "Adjust attribution change network:" + attribution.network +
                " campaign:" + attribution.campaign + " creative:" + attribution.creative +
                " adgroup:" + attribution.adgroup + " tracker_token:" + attribution.trackerToken +
                " " +
                fmt::format("cost:{} ", attribution.cost ? fmt::format("{}", *attribution.cost)
                                                         : std::string()) +
                "currency:" + attribution.costCurrency);
    }
    // Vellora and Firebase have separate try blocks, so a failure in one does not stop the other.
    try {
        // These arguments are told apart by position alone, with the ad id before the ad group, so
        // the compiler would not notice a swap.
        Vellora::SendAttribution(attribution.network, attribution.campaign, attribution.creative,
                                 attribution.trackerToken, adId, attribution.adgroup);
        Vellora::SendEvent("conversion_data", AttributionJson(attribution, adId));
    } catch (const std::exception& error) {
        Corvane::Logger().LogError(
            kOrigin,
            std::string("Failure while sending attribution change to Vellora [") + error.what() +
                "]",
            std::current_exception());
    }
    try {
        // An unknown cost is sent as 0.0 here, whereas AttributionJson leaves it out, so a zero in
        // Firebase does not prove that the cost was zero.
        FirebaseEventBuilder("attribution_change")
            .WithGameContext(_analyticsContext.Game)
            .AddParameter("att_network", attribution.network)
            .AddParameter("att_campaign", attribution.campaign)
            .AddParameter("att_creative", attribution.creative)
            .AddParameter("att_adid", adId)
            .AddParameter("att_adgroup", attribution.adgroup)
            .AddParameter("att_tracker_token", attribution.trackerToken)
            .AddParameter("cost", attribution.cost.value_or(0.0))
            .AddParameter("currency", attribution.costCurrency)
            .LogEvent();
    } catch (const std::exception& error) {
        Corvane::Logger().LogError(
            kOrigin, std::string("Failure while sending attribution change to Firebase [") +
                         error.what() + "]");
    }
}

// Sends load timings gathered before the service could track events. The values are read now, so
// each phase must have been recorded before Start. The events take the normal route and wait in
// the queue if Corvane is not initialized.
void AnalyticsService::ReportLoadPhases() {
    const std::pair<const char*, float> phases[] = {
        {"SubsystemRegistration", SystemLoadTracking::SubsystemRegistration},
        {"AfterAssembliesLoaded", SystemLoadTracking::AfterAssembliesLoaded},
        {"BeforeSplashScreen", SystemLoadTracking::BeforeSplashScreen},
        {"RuntimeInitialized", SystemLoadTracking::RuntimeInitialized}};
    for (const auto& [phase, time] : phases) {
        TrackEvent(std::make_shared<EngineLoadEvent>(phase, time));
    }
    TrackEvent(std::make_shared<SubsystemLoadEvent>("Vellora", "",
                                                    SystemLoadTracking::VelloraInitStarted,
                                                    SystemLoadTracking::VelloraInitialized));
}

}  // namespace shoal::sdk
