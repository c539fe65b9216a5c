/*
 * Lands a boat's catch from the end of its line. EndAnimation spawns the model at the line's last
 * point and starts two routines: one moves the model to _fishTarget, the other waits for that
 * flight, returns the model to the spawner and tells the target. _inFlight holds the models not
 * yet returned, so that OnDestroyed can hand them back.
 */
#include "game/boats/BoatFishing.h"

#include <utility>

#include "engine/core/GameObject.h"
#include "game/boats/FishingLine.h"
#include "game/fishing/FishModel.h"
#include "game/fishing/FishSpawner.h"
#include "game/fishing/FishSwim.h"
#include "game/fishing/FishTarget.h"

namespace shoal::game {

void BoatFishing::Animation(float /*progress*/) {
    _fishingLine->RenderLine();
}

void BoatFishing::StartNewAnimation(FishSwim* fish) {
    BoatFishingAnimator::StartNewAnimation(fish);
    _fishingLine->ReStart();
}

void BoatFishing::EndAnimation() {
    _lastFish = currentFish;
    const engine::Vector3 landing = _fishingLine->LastFishPosition();
    _lastModel =
        &fishSpawner->Spawn(*_lastFish, landing, engine::Quaternion(0.0f, 0.0f, 0.0f, 0.0f));
    fishSpawner->SpawnParticle(landing);
    _inFlight.emplace_back(_lastFish, _lastModel);
    engine::RoutineHandle flight =
        StartRoutine(_transformMover.MoveTo(_lastModel->transform(), *_fishTarget));
    StartRoutine(LandAfterFlight(flight));
    _fishingLine->Stop();
}

void BoatFishing::OnDestroyed() {
    // The flight routines end with this animator, so nothing else would give the model back.
    if (fishSpawner != nullptr && !fishSpawner->gameObject().isDestroyed()) {
        for (auto [fish, model] : _inFlight) {
            fishSpawner->Return(*fish, *model);
        }
    }
    _inFlight.clear();
}

void BoatFishing::RemapReferences(const engine::CloneMap& map) {
    map.Remap(_fishingLine);
    map.Remap(_fishTarget);
}

engine::Routine BoatFishing::LandAfterFlight(engine::RoutineHandle flight) {
    // Copied before the wait, because the next EndAnimation overwrites both fields while this
    // flight may still be under way.
    FishSwim* fish = _lastFish;
    FishModel* model = _lastModel;
    co_await flight;
    // Taken off the list so that OnDestroyed does not return the same model twice.
    std::erase(_inFlight, std::pair{fish, model});
    fishSpawner->Return(*fish, *model);
    _fishTarget->OnFishCatch();
}

}  // namespace shoal::game
