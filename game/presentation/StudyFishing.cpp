#include "game/presentation/StudyFishing.h"

#include "engine/core/Runtime.h"
#include "engine/core/Transform.h"
#include "engine/flocking/FlockAgent.h"
#include "engine/flocking/FlockPopulation.h"
#include "engine/flocking/SwimArea.h"
#include "game/fishing/FishSwim.h"

namespace shoal::game {

void StudyFishing::OnStarted() {
    const engine::Vector3 spawnAt = _spawnPosition->position();
    for (const AgentGroup& group : _agents) {
        for (int i = 0; i < group.count; ++i) {
            engine::FlockAgent& agent = runtime().Instantiate(
                *group.agent, spawnAt, engine::math::Identity(), &_swimArea->transform());
            _spawnedAgents.push_back(&agent);
            // The fish bound itself to the respawn pool when it became active, so the pool hears
            // its end before this component does.
            auto* fish = agent.gameObject().GetComponent<FishSwim>();
            fish->OnDispose().Subscribe(this, &StudyFishing::OnFishDispose);
            _spawnedFish.push_back(fish);
        }
    }
}

void StudyFishing::OnFishDispose(FishSwim& fish) {
    _fishDispose += 1;
    // Once the tutorial is fished these fish are ordinary lake fish: a later catch of this one
    // must not send others away again.
    fish.OnDispose().Unsubscribe(this, &StudyFishing::OnFishDispose);
    for (FishSwim* other : _spawnedFish) {
        if (other != &fish) {
            other->OnDispose().Unsubscribe(this, &StudyFishing::OnFishDispose);
        }
    }
    // Each leaves through its own end, as a landed fish does: into the respawn pool, unpaid.
    for (FishSwim* other : _spawnedFish) {
        if (other != &fish) {
            other->Dispose();
        }
    }
}

void StudyFishing::RemapReferences(const engine::CloneMap& map) {
    map.Remap(_swimArea);
    map.Remap(_spawnPosition);
}

}  // namespace shoal::game
