#include "game/boats/ManFishing.h"

#include "engine/fx/Animator.h"
#include "game/boats/FishingLine.h"

namespace shoal::game {

void ManFishing::Animation(float progress) {
    _animator->SetFloat(_animationIndex, progress);
    // The line shows only once the cast is under way.
    if (progress > _timeEnableFishingLine) {
        _fishingLine->RenderLine();
    }
}

void ManFishing::RemapReferences(const engine::CloneMap& map) {
    BoatFishing::RemapReferences(map);
    map.Remap(_animator);
}

}  // namespace shoal::game
