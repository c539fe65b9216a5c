/*
 * Advances a lane's phase each frame, gives each boat a slot on the ellipse from the arcs summed
 * so far, and eases the boat towards it. Slots follow list order, so removing a boat shifts those
 * behind it, which glide to their new places.
 */
#include "game/boats/BoatEllipseMover.h"

#include <cmath>
#include <numbers>

#include "engine/core/Transform.h"
#include "game/boats/Boat.h"

namespace shoal::game {

BoatEllipseMover::BoatEllipseMover(engine::Transform& centre, BoatFactory* boatFactory, int number,
                                   const BoatEllipseSetting& setting)
    : boatEllipseCase(boatFactory, number, setting._startBoatCount),
      _transform(&centre),
      _boatEllipseSetting(setting),
      _sing(number % 2 == 1 ? 1 : -1) {}

void BoatEllipseMover::Update(float deltaTime) {
    const BoatEllipseSetting& s = _boatEllipseSetting;
    _angle -= deltaTime * s._speed * static_cast<float>(_sing);
    const engine::Vector3 centre = _transform->position();
    // Clamped so that a long frame brings a boat at most onto its target, never past it.
    const float turn = engine::math::Clamp01(deltaTime * s._speedRotateLerp);
    const float close = engine::math::Clamp01(deltaTime * s._speedMoveLerp);
    for (Boat* boat : boatEllipseCase.boats) {
        // The boat's own arc is added first: with 60-degree boats the slots lie 60, 120 and 180
        // degrees behind the lane's phase.
        _currentDistant += boat->DistanceAngle();
        const float theta = _angle - _currentDistant * std::numbers::pi_v<float> / 180.0f;
        const engine::Vector3 slot =
            centre + engine::Vector3(std::cos(theta) * s._xLenght * s._length, 0.0f,
                                     std::sin(theta) * s._yLenght * s._length);
        engine::Transform& placement = boat->transform();
        const engine::Vector3 position = placement.position();
        const engine::Quaternion heading = engine::math::LookRotation(slot - position);
        placement.SetRotation(engine::math::Nlerp(placement.rotation(), heading, turn));
        placement.SetPosition(position + (slot - position) * close);
    }
    // The sum must start from zero next frame, or the slots would drift.
    _currentDistant = 0.0f;
}

}  // namespace shoal::game
