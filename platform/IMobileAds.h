#pragma once

namespace shoal::platform {

// The mobile-ads SDK that carries the consent platform.
class IMobileAds {
  public:
    virtual ~IMobileAds() = default;
    // With true, the SDK's ad and consent callbacks run on the main thread.
    virtual void SetRaiseAdEventsOnMainThread(bool raiseOnMainThread) = 0;
};

}  // namespace shoal::platform
