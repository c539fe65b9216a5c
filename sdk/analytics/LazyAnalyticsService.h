#pragma once

#include <memory>
#include <mutex>

#include "sdk/analytics/IAnalyticsService.h"

namespace shoal::sdk {

// The analytics service everybody holds: buffers until the real service is handed over, then
// forwards to it.
class LazyAnalyticsService final : public IAnalyticsService {
  public:
    LazyAnalyticsService();

    std::string AdjustAdId() const override;
    void RegisterEventHandler(std::shared_ptr<IAnalyticsEventHandler> handler) override;
    void TrackEvent(std::shared_ptr<const IAnalyticsEvent> event,
                    std::shared_ptr<IAnalyticsEvent::IExtender> extender = nullptr) override;

    // Replays buffered handlers, then buffered events in arrival order, into `service` and
    // switches to it. Events raised on other threads meanwhile wait for the switch, so none is
    // left behind in the old buffer.
    void Initialize(std::shared_ptr<IAnalyticsService> service);

    // The current inner service (the buffer until Initialize).
    std::shared_ptr<IAnalyticsService> Inner() const;

  private:
    mutable std::mutex _mutex;
    std::shared_ptr<IAnalyticsService> _impl;
};

}  // namespace shoal::sdk
