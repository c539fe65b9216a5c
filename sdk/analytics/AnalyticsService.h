#pragma once

#include <array>
#include <functional>
#include <memory>
#include <mutex>
#include <string>
#include <typeindex>
#include <unordered_map>
#include <vector>

#include "platform/IAdjust.h"
#include "sdk/analytics/AnalyticsContext.h"
#include "sdk/analytics/IAnalyticsService.h"
#include "sdk/core/RemoteGameConfig.h"

namespace shoal::sdk {

class CpaEventsService;
class IUAService;

struct AnalyticsServiceConfig {
    static constexpr const char* LoggerOrigin = "AnalyticsService";
};

// The real analytics service: every event is handled on the main thread, in the order it was
// tracked on its thread, by the one handler registered for its class. Events tracked before the
// SDK is published wait in a deferred list and go out, in order, before the first one after.
class AnalyticsService final : public IAnalyticsService,
                               public std::enable_shared_from_this<AnalyticsService> {
  public:
    static constexpr const char* SavedAdjustIdKey = "corvane_saved_adjust_id";

    // Call Start() once the service is held by a shared pointer.
    AnalyticsService(std::vector<CpaEvent> cpaEvents, std::string currentConfigVersion,
                     std::string initialConfigVersion, std::string buildId,
                     std::shared_ptr<IUAService> uaService);
    ~AnalyticsService() override;

    // Registers the built-in handlers, creates the CPA service, starts Adjust and reports the
    // load phases. Main thread.
    void Start();

    std::string AdjustAdId() const override;
    void RegisterEventHandler(std::shared_ptr<IAnalyticsEventHandler> handler) override;
    void TrackEvent(std::shared_ptr<const IAnalyticsEvent> event,
                    std::shared_ptr<IAnalyticsEvent::IExtender> extender = nullptr) override;

    // The attribution SDK's answers; safe from any thread.
    void HandleAdjustAdId(const std::string& adId);
    void HandleAttributionChange(const platform::AdjustAttribution& attribution);

    const AnalyticsContext& Context() const { return _analyticsContext; }
    // True on the main thread while a CorvaneExceptionEvent is being handled: failures there are
    // logged but not reported as analytics again, or a broken sink would feed itself for ever.
    static bool IsHandlingExceptionEvent();

  private:
    // A handler with the sinks it offers, found once at registration.
    struct RegisteredHandler {
        std::shared_ptr<IAnalyticsEventHandler> handler;
        std::array<bool, 4> sinks;
        bool Has(AnalyticsSink sink) const { return sinks[static_cast<std::size_t>(sink)]; }
    };

    void Dispatch(const std::shared_ptr<const IAnalyticsEvent>& event,
                  const std::shared_ptr<IAnalyticsEvent::IExtender>& extender);
    void Handle(const std::shared_ptr<const IAnalyticsEvent>& event,
                const std::shared_ptr<IAnalyticsEvent::IExtender>& extender);
    // True when the event only updates the context and reaches no handler.
    bool UpdateContext(const IAnalyticsEvent& event);
    void CallSinks(const RegisteredHandler& registered,
                   const std::shared_ptr<const IAnalyticsEvent>& event,
                   IAnalyticsEvent::IExtender* extender);
    // One sink of one handler; what it throws is logged and stops nothing else.
    void TrackGuarded(IAnalyticsEventHandler& handler, AnalyticsSink sink,
                      const IAnalyticsEvent& event, IAnalyticsEvent::IExtender* extender);
    // Adjust's sink runs once Adjust has said whether it is enabled. One question serves every
    // event that arrives while it is open: a burst of events asks once, not once per event.
    void AwaitAdjust(IAnalyticsEventHandler& handler, std::shared_ptr<const IAnalyticsEvent> event);
    void RunAwaitingAdjust(bool enabled);
    void StartAdjust();
    void ReportLoadPhases();
    void SendAttribution(const platform::AdjustAttribution& attribution);

    std::unordered_map<std::type_index, RegisteredHandler> _handlers;
    AnalyticsContext _analyticsContext;
    std::vector<CpaEvent> _cpaEvents;
    std::unique_ptr<CpaEventsService> _cpaEventsService;
    // Deferred actions; its lock also serialises dispatch.
    std::mutex _eventsQueueLock;
    std::vector<std::function<void()>> _eventsQueue;
    std::shared_ptr<IUAService> _uaService;
    mutable std::mutex _adjustAdIdLock;
    std::string _adjustAdId;
    // Main thread only. Handlers live as long as the service, so plain pointers hold them.
    struct AwaitingAdjust {
        IAnalyticsEventHandler* handler;
        std::shared_ptr<const IAnalyticsEvent> event;
    };
    std::vector<AwaitingAdjust> _awaitingAdjust;
    bool _adjustAsked = false;
};

}  // namespace shoal::sdk
