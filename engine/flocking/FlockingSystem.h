#pragma once

#include <memory>
#include <vector>

#include "engine/core/Runtime.h"
#include "engine/core/WorkerPool.h"

namespace shoal::engine {

class SwimArea;

// Steers the schools of every live swim area after each frame step, by that frame's game time.
// Areas step in the order they were enabled; the result depends only on the agents, their
// spawn order and the frame times, so a fixed seed and frame time give the same swim. Large
// schools share their steering out to worker threads, started when a school first needs them;
// the swim is the same with any number of them.
class FlockingSystem : public RuntimeFacility, public IRuntimeSystem {
  public:
    explicit FlockingSystem(Runtime& runtime);

    void Add(SwimArea& area);
    void Remove(SwimArea& area);
    const std::vector<SwimArea*>& areas() const { return areas_; }

    // Threads besides the calling one that large schools may use; kOnePerCore (the default)
    // takes one per further core, at most kMostWorkers, and 0 keeps all steering on the caller.
    static constexpr int kOnePerCore = -1;
    static constexpr int kMostWorkers = 3;
    void SetWorkerThreads(int count);
    int workerThreads() const;

    // One step of every area (the frame hook calls it with the frame's game time).
    void Step(float deltaTime);
    void AfterFrame() override;

  private:
    WorkerPool* WorkersFor(int agents);

    Runtime& runtime_;
    std::vector<SwimArea*> areas_;
    int requestedWorkers_ = kOnePerCore;
    std::unique_ptr<WorkerPool> workers_;
};

}  // namespace shoal::engine
