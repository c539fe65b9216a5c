/*
 * Steps the listed swim areas after each frame and decides which schools get worker threads. One
 * pool serves all areas in turn, which works because each area's step finishes before the next
 * begins. The pool is created on demand and kept between frames.
 */
#include "engine/flocking/FlockingSystem.h"

#include <algorithm>
#include <thread>

#include "engine/flocking/FlockPopulation.h"
#include "engine/flocking/SwimArea.h"

namespace shoal::engine {

FlockingSystem::FlockingSystem(Runtime& runtime) : runtime_(runtime) {
    runtime.AddSystem(*this);
}

void FlockingSystem::Add(SwimArea& area) {
    // A duplicate entry would step the area twice per frame.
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
                               area.Maximum(), WorkersFor(area.agentCount()));
    }
}

void FlockingSystem::SetWorkerThreads(int count) {
    requestedWorkers_ = count < 0 ? kOnePerCore : count;
}

int FlockingSystem::workerThreads() const {
    if (requestedWorkers_ != kOnePerCore) {
        return requestedWorkers_;
    }
    int cores = static_cast<int>(std::thread::hardware_concurrency());
    // Eight cores give 7, capped to 3; an unknown core count is reported as 0 and gives -1, raised
    // to 0.
    return std::clamp(cores - 1, 0, kMostWorkers);
}

WorkerPool* FlockingSystem::WorkersFor(int agents) {
    // Checked before the pool is touched, so small schools never start threads.
    if (static_cast<std::size_t>(agents) < FlockPopulation::kSharedOutAgents) {
        return nullptr;
    }
    int count = workerThreads();
    if (count == 0) {
        return nullptr;  // a pool already started stays for when workers are asked for again
    }
    if (!workers_ || workers_->workers() != count) {
        // Replacing the pool joins the old threads, which are idle between steps.
        workers_ = std::make_unique<WorkerPool>(count);
    }
    return workers_.get();
}

void FlockingSystem::AfterFrame() {
    Step(runtime_.time().deltaTime);
}

}  // namespace shoal::engine
