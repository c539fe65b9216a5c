#include "sdk/ads/PlaceholderAdsServices.h"

namespace shoal::sdk {
namespace {

// An empty callback is skipped, since calling an empty std::function throws. An exception from the
// callback itself is not caught and reaches whoever asked for the ad.
void Refuse(const IAdsService::ShowCallback& action) {
    if (action) {
        action(false);
    }
}

}  // namespace

void NoopAdsService::ShowInterstitial(const std::string&, ShowCallback action,
                                      std::optional<LevelContext>) {
    Refuse(action);
}

void NoopAdsService::ShowRewardedAd(const std::string&, ShowCallback action,
                                    std::optional<LevelContext>) {
    Refuse(action);
}

void DisabledAdsService::ShowInterstitial(const std::string&, ShowCallback action,
                                          std::optional<LevelContext>) {
    Refuse(action);
}

void DisabledAdsService::ShowRewardedAd(const std::string&, ShowCallback action,
                                        std::optional<LevelContext>) {
    Refuse(action);
}

}  // namespace shoal::sdk
