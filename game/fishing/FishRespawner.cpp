/*
 * Puts caught fish back into the swim area on a timer. A caught fish enters the shared pool
 * through its dispose event, the pool then raises its return event, and UpdateSpeed recomputes the
 * interval; OnFrame releases one idle fish when that interval has passed. The pool is static and
 * replaced by each new instance, so an instance also keeps _ownPool to recognise the one it made.
 */
#include "game/fishing/FishRespawner.h"

#include <algorithm>
#include <limits>

#include "engine/core/Random.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/flocking/FlockAgent.h"
#include "engine/flocking/FlockPopulation.h"
#include "engine/flocking/SwimArea.h"
#include "game/fishing/AgentAdder.h"

namespace shoal::game {

// The area's position is taken as the box's minimum corner, and its rotation is ignored. One draw
// picks the pair of walls, the next one wall of that pair. With cellSize 2 and 10 cells along x, x
// is 0 or 20 on the first pair.
engine::Vector3 FishRespawner::GetRandomPosition(const engine::SwimArea& swimArea) {
    const engine::Vector3 origin = swimArea.transform().position();
    const float width = swimArea.cellSize * static_cast<float>(swimArea.cellCountX);
    const float height = swimArea.cellSize * static_cast<float>(swimArea.cellCountY);
    const float depth = swimArea.cellSize * static_cast<float>(swimArea.cellCountZ);
    float x = 0.0f;
    float z = 0.0f;
    if (engine::Random::Range(0, 2) == 1) {
        z = engine::Random::Range(0.0f, depth);
        x = engine::Random::Range(0, 2) == 1 ? 0.0f : width;
    } else {
        x = engine::Random::Range(0.0f, width);
        z = engine::Random::Range(0, 2) == 1 ? 0.0f : depth;
    }
    const float y = engine::Random::Range(0.0f, height);
    return origin + engine::Vector3(x, y, z);
}

void FishRespawner::UpdateSpeed() {
    if (pool == nullptr) {
        return;
    }
    const float population = static_cast<float>(_agentAdder->CountFish());
    const float idle = static_cast<float>(pool->Count());
    // Works out to idle / population, so the count has to include the idle fish. With 50 fish, 10
    // idle and a rate of 0.1, missing is 0.2 and the base interval 1 / (0.1 * 50) = 0.2 s; a curve
    // factor of 0.5 stretches it to 0.4 s.
    const float missing = 1.0f - (population - idle) / population;
    const float factor = std::clamp(_speedReSpawnCurve.Evaluate(missing), 0.0f, 1.0f);
    // A factor of 0 holds the pool until the next catch recomputes the interval.
    _currentTimeAfterSpawn = factor > 0.0f
                                 ? (1.0f / (_percentRespawnInSecond * population)) / factor
                                 : std::numeric_limits<float>::infinity();
}

void FishRespawner::OnCreated() {
    pool = std::make_unique<Pool<FishSwim>>(transform());
    _ownPool = pool.get();
}

void FishRespawner::OnEnabled() {
    if (_ownPool != nullptr) {
        _ownPool->OnPrefabReturn.Subscribe(this, &FishRespawner::UpdateSpeed);
    }
}

void FishRespawner::OnFrame() {
    if (pool == nullptr || !pool->IsContain()) {
        return;
    }
    // Time counts only while a fish is idle, so a wait with an empty pool adds nothing.
    _currentTime += engine::Time::DeltaTime();
    if (_currentTimeAfterSpawn < _currentTime) {
        Respawn();
    }
}

void FishRespawner::OnDisabled() {
    if (_ownPool != nullptr) {
        _ownPool->OnPrefabReturn.Unsubscribe(this, &FishRespawner::UpdateSpeed);
    }
}

void FishRespawner::OnDestroyed() {
    // The pool's idle fish and their case go with this region.
    if (pool.get() == _ownPool) {
        // Skipped when a newer respawner has already put its own pool here.
        pool.reset();
    }
    _ownPool = nullptr;
}

void FishRespawner::RemapReferences(const engine::CloneMap& map) {
    map.Remap(_agentAdder);
    map.Remap(_swimArea);
}

void FishRespawner::Respawn() {
    engine::Transform& area = _swimArea->transform();
    // Get throws on an empty pool; OnFrame has checked for that.
    FishSwim& fish = pool->Get(area.position(), engine::math::Identity(), &area);
    fish.Agent()->Spawn(*_swimArea, GetRandomPosition(*_swimArea), false);
    _currentTime = 0.0f;
    // The pool's event fires on returns only, so taking a fish out needs its own update.
    UpdateSpeed();
}

}  // namespace shoal::game
