/*
 * Builds one mover per setting and updates them all with the same frame time. Init must run before
 * Lanes or OnFrame have anything to work on.
 */
#include "game/boats/BoatEllipseMoverCreator.h"

#include "engine/core/Time.h"

namespace shoal::game {

void BoatEllipseMoverCreator::Init(BoatFactory* boatFactory) {
    _boatFactory = boatFactory;
    movers.clear();
    for (std::size_t lane = 0; lane < _settings.size(); ++lane) {
        movers.emplace_back(transform(), _boatFactory, static_cast<int>(lane), _settings[lane]);
    }
}

// The pointers lead into the movers themselves, so another Init, which clears them, leaves earlier
// results dangling.
std::vector<BoatEllipseCase*> BoatEllipseMoverCreator::Lanes() {
    std::vector<BoatEllipseCase*> lanes;
    lanes.reserve(movers.size());
    for (BoatEllipseMover& mover : movers) {
        lanes.push_back(&mover.boatEllipseCase);
    }
    return lanes;
}

void BoatEllipseMoverCreator::OnFrame() {
    const float deltaTime = engine::Time::DeltaTime();
    for (BoatEllipseMover& mover : movers) {
        mover.Update(deltaTime);
    }
}

}  // namespace shoal::game
