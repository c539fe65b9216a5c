#pragma once

#include "engine/core/Component.h"
#include "engine/core/Math.h"

namespace shoal::game {

// The patch of water where a boat's line lands.
class FinishingZone : public engine::Component {
    SHOAL_COMPONENT(FinishingZone)
  public:
    float _fishZoneLenght = 7.0f;

    // An offset from the zone's centre: x in [0, L], z in [-L, L] along the world axes.
    engine::Vector3 CountRandomOffsetByCenter() const;
};

}  // namespace shoal::game
