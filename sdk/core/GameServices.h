#pragma once

#include <cstdint>

#include "platform/IServerClock.h"
#include "sdk/ads/IAdsService.h"

namespace shoal::sdk {

// All that the game asks of the SDK: its ads, the backend's time and the report of a level's
// start. The game's library links only this (shoal_sdk_game), and its build refuses any other
// header of sdk/ in game/ (game/CMakeLists.txt), so the SDK's insides stay free to change.
class GameServices {
  public:
    // Null until the SDK has made its ads service.
    static IAdsService* Ads();
    // The backend's time, for what the device's clock must not decide alone.
    static platform::IServerClock& ServerClock();
    // Tells analytics and the backend that the player is in level `level`.
    static void TrackLevelStart(std::int32_t level);
};

}  // namespace shoal::sdk
