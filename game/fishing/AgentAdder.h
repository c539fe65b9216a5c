#pragma once

#include <vector>

#include "engine/core/Component.h"

namespace shoal::engine {
class FlockAgent;
class SwimArea;
}  // namespace shoal::engine

namespace shoal::game {

class FishSwim;

// A group of fish: an agent template and how many of it swim in the lake.
struct AgentGroup {
    engine::FlockAgent* agent = nullptr;
    int count = 0;
};

// Fills the lake: the groups every region has, the groups bought so far, and the next purchase.
class AgentAdder : public engine::Component {
    SHOAL_COMPONENT(AgentAdder)
  public:
    static constexpr const char* AgentPopulation = "AgentPopulation";

    engine::SwimArea* _swimArea = nullptr;
    std::vector<AgentGroup> _default;
    // The groups that can be bought, in buying order.
    std::vector<AgentGroup> _agents;

    // Fish made for the lake so far.
    int CountFish() const { return _countFish; }

    bool TryAdd() const;
    // Adds the next group to buy; only after TryAdd said yes. Returns the group's fish template.
    FishSwim& AddNext();

  protected:
    void OnStarted() override;
    void RemapReferences(const engine::CloneMap& map) override;

  private:
    void AddGroupAtStart(const AgentGroup& group);
    engine::FlockAgent& CreateAgent(const AgentGroup& group);

    int _currentFishAdd = 0;
    int _countFish = 0;
};

}  // namespace shoal::game
