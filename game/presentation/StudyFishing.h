#pragma once

#include <vector>

#include "engine/core/Component.h"
#include "game/fishing/AgentAdder.h"

namespace shoal::engine {
class FlockAgent;
class SwimArea;
class Transform;
}  // namespace shoal::engine

namespace shoal::game {

class FishSwim;

// The tutorial's own small group of fish at a fixed spot. The first of them that leaves the lake
// takes all the others with it, and from then on the tutorial counts as fished.
class StudyFishing : public engine::Component {
    SHOAL_COMPONENT(StudyFishing)
  public:
    // Parent of the tutorial fish; they are not spawned into it, so they hold still.
    engine::SwimArea* _swimArea = nullptr;
    std::vector<AgentGroup> _agents;
    engine::Transform* _spawnPosition = nullptr;

    bool IsFullFishDispose() const { return _fishDispose > 0; }
    const std::vector<engine::FlockAgent*>& SpawnedAgents() const { return _spawnedAgents; }
    const std::vector<FishSwim*>& SpawnedFish() const { return _spawnedFish; }

  protected:
    void OnStarted() override;
    void RemapReferences(const engine::CloneMap& map) override;

  private:
    void OnFishDispose(FishSwim& fish);

    std::vector<engine::FlockAgent*> _spawnedAgents;
    std::vector<FishSwim*> _spawnedFish;
    int _fishDispose = 0;
};

}  // namespace shoal::game
