#pragma once

#include <memory>
#include <vector>

#include "sdk/analytics/AnalyticsEventHandler.h"
#include "sdk/analytics/AnalyticsEvents.h"

namespace shoal::sdk {

// The handlers the analytics service registers at its start, in registration order.
std::vector<std::shared_ptr<IAnalyticsEventHandler>> BuiltInEventHandlers();

class CorvaneExceptionEvent::EventHandler final
    : public AnalyticsEventHandler<CorvaneExceptionEvent>,
      public IFirebaseEventHandler<CorvaneExceptionEvent> {
  public:
    void TrackFirebaseEvent(const CorvaneExceptionEvent& event, const AnalyticsContext& context,
                            IAnalyticsEvent::IExtender* extender) override;
};

}  // namespace shoal::sdk
