#include "game/fishing/FishTarget.h"

#include "engine/core/GameObject.h"
#include "engine/fx/ParticleEffect.h"

namespace shoal::game {

void FishTarget::OnFishCatch() {
    if (_particleSystem != nullptr && !_particleSystem->gameObject().isDestroyed()) {
        _particleSystem->Play();
    }
}

bool FishTarget::Exists(const std::weak_ptr<const void>& watch, const FishTarget& target) {
    // The token outlives the object only until the end of the frame that destroys it.
    return !watch.expired() && !target.gameObject().isDestroyed();
}

void FishTarget::RemapReferences(const engine::CloneMap& map) {
    map.Remap(_particleSystem);
}

}  // namespace shoal::game
