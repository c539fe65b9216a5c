/*
 * Holds the AdsContext operations that do more than touch one table entry, and turns level
 * progress into the JSON text that level handlers pass to the backend.
 */
#include "sdk/analytics/AnalyticsContext.h"

#include <fmt/format.h>

#include "platform/Vendors.h"

namespace shoal::sdk {

std::string LevelProgress::ToJson() const {
    // Doubled braces are fmt's escape for literal ones, so the output has single braces around the
    // two fields.
    return fmt::format(R"({{"durationSec":{},"moveCount":{}}})", durationSec, moveCount);
}

std::optional<platform::MaxSdkAdInfo> AdsContext::GetLoadedAd(AdType adType,
                                                              const std::string& unitId) const {
    if (const auto found = _loadedAds.find(adType); found != _loadedAds.end()) {
        return found->second;
    }
    const platform::IMaxSdkQueries* maxSdk = platform::Vendors::MaxSdk();
    if (maxSdk == nullptr) {
        return std::nullopt;
    }
    try {
        return maxSdk->GetAdInfo(unitId);
    } catch (...) {
        // A mediation SDK that cannot answer leaves the ad-info parameters out.
        return std::nullopt;
    }
}

void AdsContext::IncrementAdRequestCount(AdType adType) {
    // The first request stores 1 and the second finds that entry and raises it to 2.
    const auto [entry, inserted] = _requestCount.try_emplace(adType, 1);
    if (!inserted) {
        ++entry->second;
    }
}

void AdsContext::SetLevelContext(AdType type, const std::optional<LevelContext>& levelContext) {
    if (levelContext) {
        _levelContexts.insert_or_assign(type, *levelContext);
    } else {
        // Erasing makes GetLevelContext answer Empty() instead of the level of an earlier ad.
        _levelContexts.erase(type);
    }
}

}  // namespace shoal::sdk
