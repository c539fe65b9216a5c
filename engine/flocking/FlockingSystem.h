#pragma once

#include <vector>

#include "engine/core/Runtime.h"

namespace shoal::engine {

class SwimArea;

// Steers the schools of every live swim area after each frame step, by that frame's game time.
// Areas step in the order they were enabled; the result depends only on the agents, their
// spawn order and the frame times, so a fixed seed and frame time give the same swim.
class FlockingSystem : public RuntimeFacility, public IRuntimeSystem {
  public:
    explicit FlockingSystem(Runtime& runtime);

    void Add(SwimArea& area);
    void Remove(SwimArea& area);
    const std::vector<SwimArea*>& areas() const { return areas_; }

    // One step of every area (the frame hook calls it with the frame's game time).
    void Step(float deltaTime);
    void AfterFrame() override;

  private:
    Runtime& runtime_;
    std::vector<SwimArea*> areas_;
};

}  // namespace shoal::engine
