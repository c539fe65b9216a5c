/*
 * Picks the ads service afresh on each call, preferring a set override.
 */
#include "game/shop/GameAds.h"

#include "sdk/core/GameServices.h"

namespace shoal::game {

sdk::IAdsService* GameAds::Service() {
    return overridden != nullptr ? overridden : sdk::GameServices::Ads();
}

}  // namespace shoal::game
