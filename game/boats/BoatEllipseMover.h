#pragma once

#include "game/boats/BoatEllipseCase.h"
#include "game/boats/BoatEllipseSetting.h"

namespace shoal::engine {
class Transform;
}  // namespace shoal::engine

namespace shoal::game {

// Moves the boats of one lane round its ellipse; neighbouring lanes turn opposite ways.
class BoatEllipseMover {
  public:
    BoatEllipseMover(engine::Transform& centre, BoatFactory* boatFactory, int number,
                     const BoatEllipseSetting& setting);
    BoatEllipseMover(const BoatEllipseMover&) = delete;
    BoatEllipseMover& operator=(const BoatEllipseMover&) = delete;

    BoatEllipseCase boatEllipseCase;

    void Update(float deltaTime);

  private:
    engine::Transform* _transform;
    BoatEllipseSetting _boatEllipseSetting;
    // Running sum of arcs while the boats are placed.
    float _currentDistant = 0.0f;
    // Lane phase in radians.
    float _angle = 0.0f;
    int _sing;
};

}  // namespace shoal::game
