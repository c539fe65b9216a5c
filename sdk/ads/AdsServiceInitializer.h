#pragma once

#include <memory>
#include <string>

#include "platform/IConsent.h"
#include "platform/IMaxSdk.h"
#include "platform/VendorSignal.h"
#include "sdk/ads/AdsServiceInitializerFactory.h"
#include "sdk/ads/ApplovinMaxConfig.h"

namespace shoal::sdk {

class AdLoadWatchdog;
class AppHarbrAdsLoader;
class RateLimitedAdsService;

// Brings the ads stack up: the consent step (the consent platform's flow or the game's own
// dialog), the ad-quality filter, then the loader and service stack, the mediation SDK and the
// ad units, and finally the rate-limited service in the facade.
class AdsServiceInitializer final : public IServiceInitializer<IAdsService> {
  public:
    explicit AdsServiceInitializer(const AdsServiceInitializerContext& context);
    engine::Routine Initialize(std::shared_ptr<IAdsService>& service) override;

  private:
    class Run;
    AdsService* _facade;
    // Vendor callbacks may arrive after the awaited routine has ended, so the work lives in an
    // object they share.
    std::shared_ptr<Run> _run;
};

}  // namespace shoal::sdk
