/*
 * Sizes the swim areas to one lane's ellipse, whose number is held in _currentNumber. Startup
 * subscribes to the lanes and takes the highest number among those with boats. After that, each
 * number raised by OnAddBoat goes through TryChangePosition, and Resize does the geometry.
 */
#include "game/fishing/SwimAreaPositioner.h"

#include "engine/core/Math.h"
#include "engine/core/Transform.h"
#include "engine/flocking/FlockPopulation.h"
#include "engine/flocking/SwimArea.h"
#include "game/boats/BoatEllipseCase.h"
#include "game/boats/BoatEllipseMoverCreator.h"

namespace shoal::game {

void SwimAreaPositioner::TryChangePosition(int number) {
    // The areas only ever grow.
    if (_currentNumber < number) {
        _currentNumber = number;
        Resize();
    }
}

void SwimAreaPositioner::OnStarted() {
    // With no boats on any lane this stays 0, so the areas start at the size of lane 0.
    int outermost = 0;
    for (BoatEllipseCase* lane : _boatEllipseMoverCreator->Lanes()) {
        lane->OnAddBoat.Subscribe(this, &SwimAreaPositioner::TryChangePosition);
        if (!lane->boats.empty() && lane->number > outermost) {
            outermost = lane->number;
        }
    }
    _subscribed = true;
    _currentNumber = outermost;
    Resize();
}

void SwimAreaPositioner::OnDestroyed() {
    // The lanes belong to the lane creator and may be raised after this component is gone.
    if (_subscribed) {
        for (BoatEllipseCase* lane : _boatEllipseMoverCreator->Lanes()) {
            lane->OnAddBoat.Unsubscribe(this, &SwimAreaPositioner::TryChangePosition);
        }
        _subscribed = false;
    }
}

void SwimAreaPositioner::RemapReferences(const engine::CloneMap& map) {
    map.Remap(_boatEllipseMoverCreator);
    map.Remap(_swimAreas);
}

void SwimAreaPositioner::Resize() {
    const auto& settings = _boatEllipseMoverCreator->Settings();
    // A number with no matching setting leaves the areas as they were, though _currentNumber has
    // already changed.
    if (_currentNumber < 0 || _currentNumber >= static_cast<int>(settings.size())) {
        return;
    }
    const BoatEllipseSetting& lane = settings[static_cast<std::size_t>(_currentNumber)];
    // The offset widens the lane's length before the axis factor scales it: factor 1, length 11
    // and offset 9 give a half-width of 20.
    const float halfX = lane._xLenght * (lane._length + static_cast<float>(_offsetX));
    const float halfZ = lane._yLenght * (lane._length + static_cast<float>(_offsetZ));
    for (engine::SwimArea* area : _swimAreas) {
        engine::Transform& corner = area->transform();
        // The area's transform is its low corner, so minus half the size centres it on x = z = 0.
        // With half-width 20 and cell size 4, the corner sits at x = -20 and 10 cells span the
        // width.
        corner.SetPosition(engine::Vector3(-halfX, corner.position().y, -halfZ));
        area->cellCountX = engine::math::RoundToInt32HalfEven(2.0f * halfX / area->cellSize);
        area->cellCountZ = engine::math::RoundToInt32HalfEven(2.0f * halfZ / area->cellSize);
    }
}

}  // namespace shoal::game
