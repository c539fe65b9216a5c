/*
 * Reports the scene's level number once, at the component's start.
 */
#include "game/session/CorvaneStart.h"

#include "sdk/core/GameServices.h"

namespace shoal::game {

void CorvaneStart::OnStarted() {
    sdk::GameServices::TrackLevelStart(Level);
}

}  // namespace shoal::game
