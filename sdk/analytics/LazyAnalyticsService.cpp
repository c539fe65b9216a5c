#include "sdk/analytics/LazyAnalyticsService.h"

#include <utility>

#include "sdk/analytics/StoreOnlyAnalyticsService.h"

namespace shoal::sdk {

LazyAnalyticsService::LazyAnalyticsService()
    : _impl(std::make_shared<StoreOnlyAnalyticsService>()) {}

std::string LazyAnalyticsService::AdjustAdId() const {
    return Inner()->AdjustAdId();
}

void LazyAnalyticsService::RegisterEventHandler(std::shared_ptr<IAnalyticsEventHandler> handler) {
    std::lock_guard lock(_mutex);
    _impl->RegisterEventHandler(std::move(handler));
}

void LazyAnalyticsService::TrackEvent(std::shared_ptr<const IAnalyticsEvent> event,
                                      std::shared_ptr<IAnalyticsEvent::IExtender> extender) {
    std::lock_guard lock(_mutex);
    _impl->TrackEvent(std::move(event), std::move(extender));
}

void LazyAnalyticsService::Initialize(std::shared_ptr<IAnalyticsService> service) {
    std::lock_guard lock(_mutex);
    if (const auto buffer = std::dynamic_pointer_cast<StoreOnlyAnalyticsService>(_impl)) {
        for (const auto& handler : buffer->EventHandlers()) {
            service->RegisterEventHandler(handler);
        }
        for (const auto& stored : buffer->Events()) {
            service->TrackEvent(stored.event, stored.extender);
        }
    }
    _impl = std::move(service);
}

std::shared_ptr<IAnalyticsService> LazyAnalyticsService::Inner() const {
    std::lock_guard lock(_mutex);
    return _impl;
}

}  // namespace shoal::sdk
