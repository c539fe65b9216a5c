#include "sdk/analytics/StoreOnlyAnalyticsService.h"

namespace shoal::sdk {

void StoreOnlyAnalyticsService::RegisterEventHandler(
    std::shared_ptr<IAnalyticsEventHandler> handler) {
    std::lock_guard lock(_mutex);
    _eventHandlers.push_back(std::move(handler));
}

void StoreOnlyAnalyticsService::TrackEvent(std::shared_ptr<const IAnalyticsEvent> event,
                                           std::shared_ptr<IAnalyticsEvent::IExtender> extender) {
    std::lock_guard lock(_mutex);
    _events.push_back({std::move(event), std::move(extender)});
}

std::vector<std::shared_ptr<IAnalyticsEventHandler>> StoreOnlyAnalyticsService::EventHandlers()
    const {
    std::lock_guard lock(_mutex);
    return _eventHandlers;
}

std::vector<StoreOnlyAnalyticsService::StoredEvent> StoreOnlyAnalyticsService::Events() const {
    std::lock_guard lock(_mutex);
    return _events;
}

}  // namespace shoal::sdk
