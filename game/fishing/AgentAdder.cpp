#include "game/fishing/AgentAdder.h"

#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Runtime.h"
#include "engine/flocking/FlockAgent.h"
#include "engine/flocking/FlockPopulation.h"
#include "engine/flocking/SwimArea.h"
#include "game/fishing/FishRespawner.h"
#include "game/fishing/FishSwim.h"
#include "game/session/CustomPrefs.h"

namespace shoal::game {

bool AgentAdder::TryAdd() const {
    return _currentFishAdd < static_cast<int>(_agents.size());
}

FishSwim& AgentAdder::AddNext() {
    const AgentGroup& group = _agents.at(static_cast<std::size_t>(_currentFishAdd));
    // Bought fish appear anywhere in the lake, not on its walls.
    for (int i = 0; i < group.count; ++i) {
        engine::FlockAgent& agent = CreateAgent(group);
        ++_countFish;
        agent.transform().SetParent(&_swimArea->transform());
        agent.Spawn(*_swimArea, _swimArea->RandomPosition(), false);
    }
    FishSwim& fish = *group.agent->gameObject().GetComponent<FishSwim>();
    fish.SaveOpenType();
    ++_currentFishAdd;
    CustomPrefs::SetIntLevel(AgentPopulation, _currentFishAdd);
    return fish;
}

void AgentAdder::OnStarted() {
    for (const AgentGroup& group : _default) {
        AddGroupAtStart(group);
    }
    _currentFishAdd = CustomPrefs::GetIntLevel(AgentPopulation, 0);
    // A count below zero (a damaged or hand-edited store) would index before the first group at
    // the next purchase; it counts as none bought.
    if (_currentFishAdd < 0) {
        engine::Log::Warning("saved fish-group count " + std::to_string(_currentFishAdd) +
                             " is below zero; counting no groups bought");
        _currentFishAdd = 0;
    }
    // A saved count beyond the groups of this lake (a shortened list) adds what exists.
    for (int index = 0; index < _currentFishAdd && index < static_cast<int>(_agents.size());
         ++index) {
        AddGroupAtStart(_agents[static_cast<std::size_t>(index)]);
    }
}

void AgentAdder::RemapReferences(const engine::CloneMap& map) {
    map.Remap(_swimArea);
}

void AgentAdder::AddGroupAtStart(const AgentGroup& group) {
    for (int i = 0; i < group.count; ++i) {
        engine::FlockAgent& agent = CreateAgent(group);
        agent.transform().SetParent(&_swimArea->transform());
        agent.Spawn(*_swimArea, FishRespawner::GetRandomPosition(*_swimArea), false);
    }
    _countFish += group.count;
    group.agent->gameObject().GetComponent<FishSwim>()->SaveOpenType();
}

engine::FlockAgent& AgentAdder::CreateAgent(const AgentGroup& group) {
    engine::Runtime& runtime = engine::Runtime::Current();
    engine::GameObject& copy = runtime.Instantiate(group.agent->gameObject(), &transform());
    return *copy.GetComponent<engine::FlockAgent>();
}

}  // namespace shoal::game
