#include "game/session/CorvaneStart.h"

#include <memory>

#include "sdk/analytics/AnalyticsEvents.h"
#include "sdk/core/Corvane.h"

namespace shoal::game {

void CorvaneStart::OnStarted() {
    sdk::Corvane::Analytics().TrackEvent(std::make_shared<sdk::LevelStartEvent>(Level));
}

}  // namespace shoal::game
