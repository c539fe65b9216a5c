/*
 * Draws two independent angles, so the offsets fill a rectangle instead of a circle and lie denser
 * towards x = L and z = L or -L.
 */
#include "game/boats/FinishingZone.h"

#include <cmath>
#include <numbers>

#include "engine/core/Random.h"

namespace shoal::game {

engine::Vector3 FinishingZone::CountRandomOffsetByCenter() const {
    const float a1 = engine::Random::Range(0.0f, std::numbers::pi_v<float>);
    const float a2 = engine::Random::Range(0.0f, std::numbers::pi_v<float>);
    return _fishZoneLenght *
           (std::sin(a1) * engine::axis::Right + std::cos(a2) * engine::axis::Forward);
}

}  // namespace shoal::game
