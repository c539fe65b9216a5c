#pragma once

#include <memory>
#include <mutex>
#include <utility>
#include <vector>

#include "sdk/analytics/IAnalyticsService.h"

namespace shoal::sdk {

// Keeps handlers and events until the real service exists.
class StoreOnlyAnalyticsService final : public IAnalyticsService {
  public:
    struct StoredEvent {
        std::shared_ptr<const IAnalyticsEvent> event;
        std::shared_ptr<IAnalyticsEvent::IExtender> extender;
    };

    std::string AdjustAdId() const override { return {}; }
    void RegisterEventHandler(std::shared_ptr<IAnalyticsEventHandler> handler) override;
    void TrackEvent(std::shared_ptr<const IAnalyticsEvent> event,
                    std::shared_ptr<IAnalyticsEvent::IExtender> extender = nullptr) override;

    std::vector<std::shared_ptr<IAnalyticsEventHandler>> EventHandlers() const;
    std::vector<StoredEvent> Events() const;

  private:
    // Events arrive from any thread.
    mutable std::mutex _mutex;
    std::vector<std::shared_ptr<IAnalyticsEventHandler>> _eventHandlers;
    std::vector<StoredEvent> _events;
};

}  // namespace shoal::sdk
