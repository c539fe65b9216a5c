/*
 * Forwards each request to the Corvane facade and keeps no state, so every call sees the service
 * that Corvane returns at that moment.
 */
#include "sdk/core/GameServices.h"

#include <memory>

#include "sdk/analytics/AnalyticsEvents.h"
#include "sdk/core/Corvane.h"

namespace shoal::sdk {

IAdsService* GameServices::Ads() {
    return Corvane::Ads();
}

platform::IServerClock& GameServices::ServerClock() {
    return Corvane::ServerClock();
}

void GameServices::TrackLevelStart(std::int32_t level) {
    Corvane::Analytics().TrackEvent(std::make_shared<LevelStartEvent>(level));
}

}  // namespace shoal::sdk
