#include "game/shop/GameAds.h"

#include "sdk/core/Corvane.h"

namespace shoal::game {

sdk::IAdsService* GameAds::Service() {
    return overridden != nullptr ? overridden : sdk::Corvane::Ads();
}

}  // namespace shoal::game
