#pragma once

#include <vector>

#include "platform/IMaxSdk.h"
#include "sdk/analytics/AnalyticsTypes.h"
#include "sdk/core/CorvaneBaseServices.h"

namespace shoal::sdk {

// Turns the mediation SDK's load, load-failure, revenue and creative-id callbacks of every
// format into analytics events. Subscribed before the loaders, so for one callback the
// analytics handler runs first.
class ApplovinMaxCallbackListener {
  public:
    // A later run replaces the subscriptions of the earlier one, so no callback is reported twice.
    static void Init(const CorvaneBaseServices& services, platform::IMaxSdk& maxSdk);
    // A new process: nothing subscribed, no format loaded yet.
    static void ResetProcessState();

  private:
    static void OnRevenuePaid(AdType type, const std::string& adUnitId,
                              const platform::MaxSdkAdInfo& adInfo);
    static void OnLoaded(AdType type, const std::string& adUnitId,
                         const platform::MaxSdkAdInfo& adInfo);

    static inline std::vector<AdType> _fistLoadedAds;
    static inline CorvaneBaseServices _services;
};

}  // namespace shoal::sdk
