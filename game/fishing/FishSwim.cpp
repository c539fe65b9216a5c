#include "game/fishing/FishSwim.h"

#include "engine/flocking/FlockAgent.h"
#include "game/fishing/FishRespawner.h"
#include "game/session/CustomPrefs.h"
#include "game/session/Money.h"

namespace shoal::game {

void FishSwim::CatchFish() {
    Money::AddMoney(static_cast<float>(_price));
    Dispose();
}

void FishSwim::Dispose() {
    // The pool unbinds the fish as it takes it back.
    _boundPool = nullptr;
    _onDispose.Raise(*this);
}

void FishSwim::SaveOpenType() const {
    CustomPrefs::SetBoolLevel(OpenTypeKey(), true);
}

bool FishSwim::CanFishOpen() const {
    return CustomPrefs::GetBoolLevel(OpenTypeKey(), false);
}

void FishSwim::OnEnabled() {
    // Bound afresh on every activation, since the pool unbinds a fish when it takes it back;
    // but only once, or a fish switched off and on in the lake would be queued twice.
    Pool<FishSwim>* pool = FishRespawner::pool.get();
    if (pool != nullptr && pool != _boundPool) {
        pool->Bind(*this);
        _boundPool = pool;
    }
}

void FishSwim::RemapReferences(const engine::CloneMap& map) {
    map.Remap(_agent);
}

std::string FishSwim::OpenTypeKey() const {
    return std::string(SaveTypeKey) + FishTypeName(_fishType);
}

}  // namespace shoal::game
