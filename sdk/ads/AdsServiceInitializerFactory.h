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

// Makes the initializer of the ads stack. The stack registers its maker here; until one is
// registered there is no stack to start and the facade keeps its stand-in.
class AdsServiceInitializerFactory {
  public:
    using Maker = std::function<std::unique_ptr<IServiceInitializer<IAdsService>>(
        const AdsServiceInitializerContext&)>;

    static void Register(Maker maker) { MakerSlot() = std::move(maker); }
    // Null when no ads stack is registered.
    static std::unique_ptr<IServiceInitializer<IAdsService>> Create(
        const AdsServiceInitializerContext& context) {
        return MakerSlot() ? MakerSlot()(context) : nullptr;
    }

  private:
    static Maker& MakerSlot() {
        static Maker maker;
        return maker;
    }
};

}  // namespace shoal::sdk
