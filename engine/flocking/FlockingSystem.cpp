#include "engine/flocking/FlockingSystem.h"

#include <algorithm>

#include "engine/flocking/FlockPopulation.h"
#include "engine/flocking/SwimArea.h"

namespace shoal::engine {

FlockingSystem::FlockingSystem(Runtime& runtime) : runtime_(runtime) {
    runtime.AddSystem(*this);
}

void FlockingSystem::Add(SwimArea& area) {
    if (std::find(areas_.begin(), areas_.end(), &area) == areas_.end()) {
        areas_.push_back(&area);
    }
}

void FlockingSystem::Remove(SwimArea& area) {
    std::erase(areas_, &area);
}

void FlockingSystem::Step(float deltaTime) {
    for (std::size_t i = 0; i < areas_.size(); ++i) {
        SwimArea& area = *areas_[i];
        if (area.agentCount() == 0) {
            continue;
        }
        area.population().Step(deltaTime, area.settings, area.neighbourSearch, area.Minimum(),
                               area.Maximum());
    }
}

void FlockingSystem::AfterFrame() {
    Step(runtime_.time().deltaTime);
}

}  // namespace shoal::engine
