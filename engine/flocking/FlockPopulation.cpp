#include "engine/flocking/FlockPopulation.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Transform.h"
#include "engine/core/WorkerPool.h"
#include "engine/flocking/FlockAgent.h"
#include "engine/flocking/NeighbourLanes.h"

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

}  // namespace

// The rules of one step, with what every agent shares worked out once.
class SchoolRules {
  public:
    SchoolRules(const FlockSettings& settings, float deltaTime, Vector3 boxMin, Vector3 boxMax)
        : settings_(settings), deltaTime_(deltaTime), boxMin_(boxMin), boxMax_(boxMax) {
        low_ = boxMin + settings.boundsMargin;
        high_ = boxMax - settings.boundsMargin;
        for (int axis = 0; axis < 3; ++axis) {
            if (low_[axis] > high_[axis]) {
                low_[axis] = high_[axis] = (boxMin[axis] + boxMax[axis]) * 0.5f;
            }
        }
        minSpeed_ = std::max(0.0f, settings.minSpeed);
        maxSpeed_ = std::max(minSpeed_, settings.maxSpeed);
    }

    // The force on one agent from what its neighbours (itself included) add up to.
    Vector3 Force(NeighbourSums sums, Vector3 position, Vector3 velocity) const {
        sums.count -= 1.0f;
        sums.velocity -= velocity;
        Vector3 steer = sums.push * settings_.separationWeight;
        if (sums.count > 0.5f) {
            float inverseCount = 1.0f / sums.count;
            steer += (sums.velocity * inverseCount - velocity) * settings_.alignmentWeight;
            // The centre of the neighbours lies at -away / count from the agent.
            steer -= sums.away * (inverseCount * settings_.cohesionWeight);
        }
        steer = math::ClampMagnitude(steer, settings_.maxForce);
        // The walls push back in proportion to how deep into the margin an agent has gone; this
        // comes on top of the capped school forces so a dense school cannot press through.
        Vector3 bounds = (glm::clamp(position, low_, high_) - position) * settings_.boundsWeight;
        return steer + bounds;
    }

    // Accelerates by `force` within the speed limits and moves on.
    void Move(Vector3 force, Vector3& position, Vector3& velocity) const {
        Vector3 moved = velocity + force * deltaTime_;
        float speed = glm::length(moved);
        if (speed > maxSpeed_) {
            moved *= maxSpeed_ / speed;
        } else if (speed < minSpeed_) {
            moved = speed > 1e-6f ? moved * (minSpeed_ / speed) : Vector3(minSpeed_, 0.0f, 0.0f);
        }
        Vector3 next = position + moved * deltaTime_;
        // The last guard: an agent that still reaches a wall is put back on it, turned inward.
        for (int axis = 0; axis < 3; ++axis) {
            if (next[axis] < boxMin_[axis]) {
                next[axis] = boxMin_[axis];
                moved[axis] = std::abs(moved[axis]);
            } else if (next[axis] > boxMax_[axis]) {
                next[axis] = boxMax_[axis];
                moved[axis] = -std::abs(moved[axis]);
            }
        }
        position = next;
        velocity = moved;
    }

  private:
    const FlockSettings& settings_;
    float deltaTime_;
    Vector3 boxMin_, boxMax_;
    Vector3 low_, high_;
    float minSpeed_, maxSpeed_;
};

void FlockPopulation::Add(FlockAgent& agent, Vector3 position, Vector3 velocity) {
    agent.slot_ = static_cast<int>(agents_.size());
    agents_.push_back(&agent);
    positions_.push_back(position);
    velocities_.push_back(velocity);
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
}

std::uint32_t FlockPopulation::NextRandom() {
    random_ ^= random_ << 13;
    random_ ^= random_ >> 17;
    random_ ^= random_ << 5;
    return random_;
}

void FlockPopulation::Step(float deltaTime, const FlockSettings& settings, NeighbourSearch search,
                           Vector3 boxMin, Vector3 boxMax, WorkerPool* workers) {
    if (agents_.empty() || !(deltaTime > 0.0f)) {
        return;
    }
    ReadPositions();
    // A school too small to share out stays on the calling thread throughout.
    WorkerPool* shared = agents_.size() >= kSharedOutAgents ? workers : nullptr;
    SteerAndMove(SchoolRules(settings, deltaTime, boxMin, boxMax), settings, search, boxMin, boxMax,
                 shared);
    WritePositions(shared);
}

template <class Work>
void FlockPopulation::ForSlots(WorkerPool* workers, Work&& work) {
    if (workers == nullptr) {
        work(std::size_t{0}, agents_.size());
    } else {
        workers->ParallelFor(agents_.size(), kSlotsPerChunk, work);
    }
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

void FlockPopulation::SteerAndMove(const SchoolRules& rules, const FlockSettings& settings,
                                   NeighbourSearch search, Vector3 boxMin, Vector3 boxMax,
                                   WorkerPool* workers) {
    const bool allPairs = search == NeighbourSearch::AllPairs;
    if (!allPairs) {
        grid_.Build(positions_, boxMin, boxMax, settings.neighbourRadius);
    }
    const std::vector<std::uint32_t>& order = grid_.order();
    arrays_.Resize(agents_.size());
    moved_.resize(agents_.size());
    Neighbourhood near{settings.neighbourRadius, settings.separationRadius, search};
    // Every slot writes only its own entries (of `arrays_`, of `moved_`, of the agents' arrays),
    // and the steering reads `arrays_` only once all of it is loaded: the chunks may run in any
    // order on any thread and the step comes out the same.
    ForSlots(workers, [&](std::size_t begin, std::size_t end) {
        arrays_.Load(positions_, velocities_, allPairs ? nullptr : &order, begin, end);
    });
    ForSlots(workers, [&](std::size_t begin, std::size_t end) {
        SteerAndMoveSlots(rules, near, begin, end);
    });
    ForSlots(workers, [&](std::size_t begin, std::size_t end) {
        for (std::size_t slot = begin; slot < end; ++slot) {
            const std::size_t agent = allPairs ? slot : order[slot];
            positions_[agent] = moved_[slot].position;
            velocities_[agent] = moved_[slot].velocity;
        }
    });
}

// Most of a step is spent here, so machines with wide vector units get a build of it that uses
// them; both builds compute exactly the same.
SHOAL_WIDE_VECTOR_BUILDS void FlockPopulation::SteerAndMoveSlots(const SchoolRules& rules,
                                                                 const Neighbourhood& near,
                                                                 std::size_t begin,
                                                                 std::size_t end) {
    const bool allPairs = near.search == NeighbourSearch::AllPairs;
    const auto all = static_cast<std::uint32_t>(agents_.size());
    // With the grid, slots are in cell order: consecutive agents read the same cells.
    for (std::size_t slot = begin; slot < end; ++slot) {
        Vector3 position(arrays_.x[slot], arrays_.y[slot], arrays_.z[slot]);
        Vector3 velocity(arrays_.vx[slot], arrays_.vy[slot], arrays_.vz[slot]);
        lanes::NeighbourAccumulator sums(arrays_, position, near.radius, near.separationRadius);
        if (allPairs) {
            sums.AddRun(0, all);
        } else {
            grid_.ForEachRunNear(
                position, [&](std::uint32_t from, std::uint32_t to) { sums.AddRun(from, to); });
        }
        rules.Move(rules.Force(sums.Total(), position, velocity), position, velocity);
        moved_[slot] = {position, velocity};
    }
}

void FlockPopulation::WritePositions(WorkerPool* workers) {
    // Each agent's transform (and the flags of its own children) is its own; the parents' world
    // placement was worked out by ReadPositions this step and is only read here.
    ForSlots(workers, [this](std::size_t begin, std::size_t end) { WriteSlots(begin, end); });
}

void FlockPopulation::WriteSlots(std::size_t begin, std::size_t end) {
    ParentPlacement placement;
    for (std::size_t i = begin; i < end; ++i) {
        Transform& place = agents_[i]->transform();
        Quaternion heading = math::HeadingRotation(velocities_[i]);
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
