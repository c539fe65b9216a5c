/*
 * Routes an analytics event to the sinks its handler can serve. A concrete handler derives from
 * AnalyticsEventHandler<E> and from one interface for each sink it wants; the base finds those
 * interfaces at run time, so no separate list of sinks has to be kept. EventType tells which event
 * class a handler takes, Supports tells whether a sink applies, and Track makes the typed call.
 */
#pragma once

#include <typeindex>

#include "sdk/analytics/AnalyticsContext.h"
#include "sdk/analytics/IAnalyticsService.h"

namespace shoal::sdk {

// The sink interfaces a handler of events of class E may implement.

template <class E>
class IFirebaseEventHandler {
  public:
    virtual ~IFirebaseEventHandler() = default;
    virtual void TrackFirebaseEvent(const E& event, const AnalyticsContext& context,
                                    IAnalyticsEvent::IExtender* extender) = 0;
};

template <class E>
class IAdjustEventHandler {
  public:
    virtual ~IAdjustEventHandler() = default;
    virtual void TrackAdjustEvent(const E& event, const AnalyticsContext& context) = 0;
};

template <class E>
class IVelloraEventHandler {
  public:
    virtual ~IVelloraEventHandler() = default;
    virtual void TrackVelloraEvent(const E& event, const AnalyticsContext& context) = 0;
};

template <class E>
class IDebugEventHandler {
  public:
    virtual ~IDebugEventHandler() = default;
    virtual void TrackDebugEvent(const E& event, const AnalyticsContext& context) = 0;
};

// Base of every handler of events of class E: the sinks it offers are the interfaces above that
// the concrete handler also implements.
template <class E>
class AnalyticsEventHandler : public IAnalyticsEventHandler {
  public:
    // This is the exact class E; an event class derived from E has a different type_index.
    std::type_index EventType() const final { return typeid(E); }

    // The cast goes sideways, from this base to a sibling interface of the concrete object, which
    // is why it must be dynamic. Implementing an interface with an empty body still counts as
    // support.
    bool Supports(AnalyticsSink sink) const final {
        switch (sink) {
            case AnalyticsSink::Debug:
                return dynamic_cast<const IDebugEventHandler<E>*>(this) != nullptr;
            case AnalyticsSink::Firebase:
                return dynamic_cast<const IFirebaseEventHandler<E>*>(this) != nullptr;
            case AnalyticsSink::Vellora:
                return dynamic_cast<const IVelloraEventHandler<E>*>(this) != nullptr;
            case AnalyticsSink::Adjust:
                return dynamic_cast<const IAdjustEventHandler<E>*>(this) != nullptr;
        }
        return false;
    }

    void Track(AnalyticsSink sink, const IAnalyticsEvent& event, const AnalyticsContext& context,
               IAnalyticsEvent::IExtender* extender) final {
        // The cast is unchecked, so the caller must pass an event that really is an E, as
        // EventType reports; anything else is undefined behaviour.
        const E& typed = static_cast<const E&>(event);
        switch (sink) {
            case AnalyticsSink::Debug:
                // A sink without its interface is skipped silently, so calling Track without
                // asking Supports first does no harm.
                if (auto* debug = dynamic_cast<IDebugEventHandler<E>*>(this)) {
                    debug->TrackDebugEvent(typed, context);
                }
                return;
            case AnalyticsSink::Firebase:
                if (auto* firebase = dynamic_cast<IFirebaseEventHandler<E>*>(this)) {
                    // Firebase alone receives the extender; the other sinks get just the event and
                    // the context.
                    firebase->TrackFirebaseEvent(typed, context, extender);
                }
                return;
            case AnalyticsSink::Vellora:
                if (auto* vellora = dynamic_cast<IVelloraEventHandler<E>*>(this)) {
                    vellora->TrackVelloraEvent(typed, context);
                }
                return;
            case AnalyticsSink::Adjust:
                if (auto* adjust = dynamic_cast<IAdjustEventHandler<E>*>(this)) {
                    adjust->TrackAdjustEvent(typed, context);
                }
                return;
        }
    }
};

}  // namespace shoal::sdk
