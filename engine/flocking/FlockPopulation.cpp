#include "engine/flocking/FlockPopulation.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Transform.h"
#include "engine/flocking/FlockAgent.h"

namespace shoal::engine {
namespace {

// The world placement of the parent most agents share, worked out once per step.
struct ParentPlacement {
    const Transform* parent = nullptr;
    Vector3 position{0.0f};
    Quaternion rotation = math::Identity();
    Quaternion inverseRotation = math::Identity();
    Vector3 scale{1.0f};
    bool plain = true;  // neither turned nor scaled: local offsets are world offsets

    void Use(const Transform* next) {
        if (next == parent) {
            return;
        }
        parent = next;
        position = next->position();
        rotation = next->rotation();
        inverseRotation = glm::inverse(rotation);
        scale = next->lossyScale();
        plain = rotation == math::Identity() && scale == Vector3(1.0f);
    }
    Vector3 ToWorld(Vector3 local) const {
        return plain ? position + local : position + rotation * (scale * local);
    }
};

float SafeDivide(float value, float by) {
    return by == 0.0f ? 0.0f : value / by;
}

// The rotation that faces `direction` with no roll: a turn about y, then a tilt about x (the
// look rotation with y up, built from half-angle formulas rather than a matrix: no branches that
// a school's headings would keep mispredicting).
Quaternion HeadingRotation(Vector3 direction) {
    float flatSquared = direction.x * direction.x + direction.z * direction.z;
    float lengthSquared = flatSquared + direction.y * direction.y;
    if (lengthSquared < 1e-12f) {
        return math::Identity();
    }
    float flat = std::sqrt(flatSquared);
    float inverseLength = 1.0f / std::sqrt(lengthSquared);
    bool level = flatSquared > 1e-12f;
    float cosYaw = level ? direction.z / flat : 1.0f;
    float sinYaw = level ? direction.x : 0.0f;
    float cosPitch = flat * inverseLength;
    float sinPitch = -direction.y;
    float halfCosYaw = std::sqrt(std::max(0.0f, (1.0f + cosYaw) * 0.5f));
    float halfSinYaw = std::copysign(std::sqrt(std::max(0.0f, (1.0f - cosYaw) * 0.5f)), sinYaw);
    float halfCosPitch = std::sqrt(std::max(0.0f, (1.0f + cosPitch) * 0.5f));
    float halfSinPitch =
        std::copysign(std::sqrt(std::max(0.0f, (1.0f - cosPitch) * 0.5f)), sinPitch);
    return Quaternion(halfCosYaw * halfCosPitch, halfCosYaw * halfSinPitch,
                      halfSinYaw * halfCosPitch, -halfSinYaw * halfSinPitch);
}

// The steering of one agent from what its neighbours (itself included) add up to.
Vector3 SteerFrom(NeighbourSums sums, Vector3 position, Vector3 velocity,
                  const FlockSettings& settings, Vector3 boxMin, Vector3 boxMax) {
    sums.count -= 1.0f;
    sums.velocity -= velocity;
    Vector3 steer = sums.push * settings.separationWeight;
    if (sums.count > 0.5f) {
        float inverseCount = 1.0f / sums.count;
        steer += (sums.velocity * inverseCount - velocity) * settings.alignmentWeight;
        // The centre of the neighbours lies at -away / count from the agent.
        steer -= sums.away * (inverseCount * settings.cohesionWeight);
    }
    steer = math::ClampMagnitude(steer, settings.maxForce);
    // The walls push back in proportion to how deep into the margin an agent has gone; this
    // comes on top of the capped school forces so a dense school cannot press through.
    Vector3 bounds(0.0f);
    for (int axis = 0; axis < 3; ++axis) {
        float low = boxMin[axis] + settings.boundsMargin;
        float high = boxMax[axis] - settings.boundsMargin;
        if (low > high) {
            low = high = (boxMin[axis] + boxMax[axis]) * 0.5f;
        }
        if (position[axis] < low) {
            bounds[axis] = (low - position[axis]) * settings.boundsWeight;
        } else if (position[axis] > high) {
            bounds[axis] = (high - position[axis]) * settings.boundsWeight;
        }
    }
    return steer + bounds;
}

}  // namespace

void FlockPopulation::Add(FlockAgent& agent, Vector3 position, Vector3 velocity) {
    agent.slot_ = static_cast<int>(agents_.size());
    agents_.push_back(&agent);
    positions_.push_back(position);
    velocities_.push_back(velocity);
    forces_.push_back(Vector3(0.0f));
}

void FlockPopulation::Remove(FlockAgent& agent) {
    auto slot = static_cast<std::size_t>(agent.slot_);
    if (agent.slot_ < 0 || slot >= agents_.size() || agents_[slot] != &agent) {
        return;
    }
    std::size_t last = agents_.size() - 1;
    agents_[slot] = agents_[last];
    positions_[slot] = positions_[last];
    velocities_[slot] = velocities_[last];
    agents_[slot]->slot_ = static_cast<int>(slot);
    agents_.pop_back();
    positions_.pop_back();
    velocities_.pop_back();
    forces_.pop_back();
    agent.slot_ = -1;
}

void FlockPopulation::Clear() {
    for (FlockAgent* agent : agents_) {
        agent->area_ = nullptr;
        agent->slot_ = -1;
    }
    agents_.clear();
    positions_.clear();
    velocities_.clear();
    forces_.clear();
}

std::uint32_t FlockPopulation::NextRandom() {
    random_ ^= random_ << 13;
    random_ ^= random_ >> 17;
    random_ ^= random_ << 5;
    return random_;
}

void FlockPopulation::Step(float deltaTime, const FlockSettings& settings, NeighbourSearch search,
                           Vector3 boxMin, Vector3 boxMax) {
    if (agents_.empty() || !(deltaTime > 0.0f)) {
        return;
    }
    ReadPositions();
    Steer(settings, search, boxMin, boxMax);
    Integrate(deltaTime, settings, boxMin, boxMax);
    WritePositions();
}

void FlockPopulation::ReadPositions() {
    // Positions come from the transforms each step, so whoever else moves an agent is heard.
    ParentPlacement placement;
    for (std::size_t i = 0; i < agents_.size(); ++i) {
        const Transform& place = agents_[i]->transform();
        const Transform* parent = place.parent();
        if (parent == nullptr) {
            positions_[i] = place.localPosition();
            continue;
        }
        placement.Use(parent);
        positions_[i] = placement.ToWorld(place.localPosition());
    }
}

void FlockPopulation::Steer(const FlockSettings& settings, NeighbourSearch search, Vector3 boxMin,
                            Vector3 boxMax) {
    const float radius = settings.neighbourRadius;
    const float separation = settings.separationRadius;
    if (search == NeighbourSearch::AllPairs) {
        arrays_.Load(positions_, velocities_, {});
        auto all = static_cast<std::uint32_t>(agents_.size());
        for (std::size_t i = 0; i < agents_.size(); ++i) {
            SchoolArrays::Lanes lanes;
            arrays_.Accumulate(positions_[i], 0, all, radius, separation, lanes);
            forces_[i] =
                SteerFrom(lanes.Total(), positions_[i], velocities_[i], settings, boxMin, boxMax);
        }
        return;
    }
    grid_.Build(positions_, boxMin, boxMax, radius);
    const std::vector<std::uint32_t>& order = grid_.order();
    arrays_.Load(positions_, velocities_, order);
    // Agents in slot order: consecutive agents read the same cells.
    for (std::size_t slot = 0; slot < order.size(); ++slot) {
        std::uint32_t agent = order[slot];
        Vector3 position = positions_[agent];
        SchoolArrays::Lanes lanes;
        grid_.ForEachRunNear(position, [&](std::uint32_t begin, std::uint32_t end) {
            arrays_.Accumulate(position, begin, end, radius, separation, lanes);
        });
        forces_[agent] =
            SteerFrom(lanes.Total(), position, velocities_[agent], settings, boxMin, boxMax);
    }
}

void FlockPopulation::Integrate(float deltaTime, const FlockSettings& settings, Vector3 boxMin,
                                Vector3 boxMax) {
    float minSpeed = std::max(0.0f, settings.minSpeed);
    float maxSpeed = std::max(minSpeed, settings.maxSpeed);
    for (std::size_t i = 0; i < agents_.size(); ++i) {
        Vector3 velocity = velocities_[i] + forces_[i] * deltaTime;
        float speed = glm::length(velocity);
        if (speed > maxSpeed) {
            velocity *= maxSpeed / speed;
        } else if (speed < minSpeed) {
            velocity =
                speed > 1e-6f ? velocity * (minSpeed / speed) : Vector3(minSpeed, 0.0f, 0.0f);
        }
        Vector3 position = positions_[i] + velocity * deltaTime;
        // The last guard: an agent that still reaches a wall is put back on it, turned inward.
        for (int axis = 0; axis < 3; ++axis) {
            if (position[axis] < boxMin[axis]) {
                position[axis] = boxMin[axis];
                velocity[axis] = std::abs(velocity[axis]);
            } else if (position[axis] > boxMax[axis]) {
                position[axis] = boxMax[axis];
                velocity[axis] = -std::abs(velocity[axis]);
            }
        }
        positions_[i] = position;
        velocities_[i] = velocity;
    }
}

void FlockPopulation::WritePositions() {
    ParentPlacement placement;
    for (std::size_t i = 0; i < agents_.size(); ++i) {
        Transform& place = agents_[i]->transform();
        Quaternion heading = HeadingRotation(velocities_[i]);
        const Transform* parent = place.parent();
        if (parent == nullptr) {
            place.SetLocalPosition(positions_[i]);
            place.SetLocalRotation(heading);
            continue;
        }
        placement.Use(parent);
        if (placement.plain) {
            place.SetLocalPosition(positions_[i] - placement.position);
            place.SetLocalRotation(heading);
            continue;
        }
        Vector3 local = placement.inverseRotation * (positions_[i] - placement.position);
        place.SetLocalPosition({SafeDivide(local.x, placement.scale.x),
                                SafeDivide(local.y, placement.scale.y),
                                SafeDivide(local.z, placement.scale.z)});
        place.SetLocalRotation(placement.inverseRotation * heading);
    }
}

}  // namespace shoal::engine
