#pragma once

#include <memory>
#include <string>
#include <typeindex>

namespace shoal::sdk {

class FirebaseEventBuilder;
struct AnalyticsContext;

// Marker of every analytics event. Events are immutable once built and are shared between the
// thread that raises them and the main thread that handles them.
class IAnalyticsEvent {
  public:
    virtual ~IAnalyticsEvent() = default;

    // Adds caller-chosen parameters to the Firebase form of one event.
    class IExtender {
      public:
        virtual ~IExtender() = default;
        virtual FirebaseEventBuilder& Extend(FirebaseEventBuilder& builder) = 0;
    };
};

// The four destinations of an event, in the order the service calls them.
enum class AnalyticsSink { Debug, Firebase, Vellora, Adjust };

// Serves exactly one event class. The sink interfaces a handler also implements decide what each
// sink receives; `Supports` and `Track` reach them without knowing the event class.
class IAnalyticsEventHandler {
  public:
    virtual ~IAnalyticsEventHandler() = default;
    virtual std::type_index EventType() const = 0;
    virtual bool Supports(AnalyticsSink sink) const = 0;
    // `event` is of EventType().
    virtual void Track(AnalyticsSink sink, const IAnalyticsEvent& event,
                       const AnalyticsContext& context, IAnalyticsEvent::IExtender* extender) = 0;
};

class IAnalyticsService {
  public:
    virtual ~IAnalyticsService() = default;

    virtual std::string AdjustAdId() const = 0;
    virtual void RegisterEventHandler(std::shared_ptr<IAnalyticsEventHandler> handler) = 0;
    // May be called from any thread. The event reaches the handler registered for its own class.
    virtual void TrackEvent(std::shared_ptr<const IAnalyticsEvent> event,
                            std::shared_ptr<IAnalyticsEvent::IExtender> extender = nullptr) = 0;
};

}  // namespace shoal::sdk
