#pragma once

#include <functional>
#include <memory>

#include "sdk/ads/IAdsService.h"
#include "sdk/core/AppRegistrySettings.h"
#include "sdk/core/CorvaneBaseServices.h"
#include "sdk/core/IServiceInitializer.h"

namespace shoal::sdk {

class AdsService;

struct AdsServiceInitializerContext {
    CorvaneBaseServices Services;
    AdsService* Ads = nullptr;
    AppMarketConfig MarketConfig;
};

// Makes the initializer of the ads stack: the SDK's own unless a test registers another maker.
class AdsServiceInitializerFactory {
  public:
    using Maker = std::function<std::unique_ptr<IServiceInitializer<IAdsService>>(
        const AdsServiceInitializerContext&)>;

    static void Register(Maker maker) { MakerSlot() = std::move(maker); }
    static std::unique_ptr<IServiceInitializer<IAdsService>> Create(
        const AdsServiceInitializerContext& context);

  private:
    static Maker& MakerSlot() {
        static Maker maker;
        return maker;
    }
};

}  // namespace shoal::sdk
