/*
 * Derives a school's box from the transform position, cell counts and cell size, and keeps the
 * area registered with the runtime's FlockingSystem while it is enabled. Bounds are worked out on
 * each call, so moving or resizing the area shows in the next query.
 */
#include "engine/flocking/SwimArea.h"

#include <algorithm>

#include "engine/core/Random.h"
#include "engine/core/Runtime.h"
#include "engine/core/Transform.h"
#include "engine/flocking/FlockPopulation.h"
#include "engine/flocking/FlockingSystem.h"

namespace shoal::engine {

Vector3 SwimArea::Minimum() const {
    return transform().position();
}

Vector3 SwimArea::Extent() const {
    // Negative sizes and counts become 0, which flattens the box on that axis instead of turning
    // it inside out.
    float size = std::max(0.0f, cellSize);
    return Vector3(static_cast<float>(std::max(0, cellCountX)),
                   static_cast<float>(std::max(0, cellCountY)),
                   static_cast<float>(std::max(0, cellCountZ))) *
           size;
}

bool SwimArea::Contains(Vector3 worldPoint) const {
    Vector3 low = Minimum();
    Vector3 high = low + Extent();
    return glm::all(glm::greaterThanEqual(worldPoint, low)) &&
           glm::all(glm::lessThanEqual(worldPoint, high));
}

Vector3 SwimArea::RandomPosition() const {
    Vector3 extent = Extent();
    // Separate statements fix the draw order as x, y, z; constructor arguments could be evaluated
    // in any order, changing seeded results.
    float x = Random::Range(0.0f, extent.x);
    float y = Random::Range(0.0f, extent.y);
    float z = Random::Range(0.0f, extent.z);
    return Minimum() + Vector3(x, y, z);
}

int SwimArea::agentCount() const {
    // Asking for the count does not create a population.
    return population_ ? population_->size() : 0;
}

FlockPopulation& SwimArea::population() {
    if (!population_) {
        population_.Emplace();
    }
    return *population_;
}

void SwimArea::OnEnabled() {
    runtime().Facility<FlockingSystem>().Add(*this);
}

void SwimArea::OnDisabled() {
    runtime().Facility<FlockingSystem>().Remove(*this);
    if (population_) {
        population_->Clear();
    }
}

}  // namespace shoal::engine
