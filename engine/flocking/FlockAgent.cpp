/*
 * Moves an agent in and out of a swim area's population. Spawn places the transform, draws a
 * heading and registers the agent; disabling undoes the registration. While area_ is set, slot_
 * indexes the population's arrays, which is where the velocity is read from.
 */
#include "engine/flocking/FlockAgent.h"

#include <cmath>

#include "engine/core/Transform.h"
#include "engine/flocking/FlockPopulation.h"
#include "engine/flocking/SwimArea.h"

namespace shoal::engine {
namespace {

float UnitFloat(std::uint32_t bits) {
    // Keeps the top 24 bits, which a float holds exactly, so the result stays below 1.
    return static_cast<float>(bits >> 8) * (1.0f / 16777216.0f);
}

}  // namespace

void FlockAgent::Spawn(SwimArea& area, Vector3 position, bool /*worldSpace*/) {
    // Leaving first keeps a respawned agent from holding two slots.
    Leave();
    transform().SetPosition(position);
    if (!isActiveAndEnabled()) {
        return;
    }
    FlockPopulation& population = area.population();
    // Fish keep mostly level: the heading's climb is damped.
    float angle = UnitFloat(population.NextRandom()) * 6.2831853f;
    float climb = (UnitFloat(population.NextRandom()) * 2.0f - 1.0f) * 0.3f;
    Vector3 heading = math::NormalizedOrZero(Vector3(std::cos(angle), climb, std::sin(angle)));
    float speed = (area.settings.minSpeed + area.settings.maxSpeed) * 0.5f;
    Vector3 velocity = heading * speed;
    transform().SetRotation(math::LookRotation(velocity));
    population.Add(*this, position, velocity);
    area_ = &area;
}

Vector3 FlockAgent::velocity() const {
    return area_ != nullptr ? area_->population().velocity(slot_) : Vector3(0.0f);
}

void FlockAgent::OnDisabled() {
    Leave();
}

void FlockAgent::Leave() {
    if (area_ != nullptr) {
        area_->population().Remove(*this);
        area_ = nullptr;
    }
    slot_ = -1;
}

}  // namespace shoal::engine
