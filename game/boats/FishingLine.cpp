/*
 * Draws the line to a random point of the zone. ReStart picks the offset and must come before
 * RenderLine, which sets point 1 of the two.
 */
#include "game/boats/FishingLine.h"

#include "engine/core/Transform.h"
#include "engine/fx/LineRenderer.h"
#include "game/boats/FinishingZone.h"

namespace shoal::game {

void FishingLine::ReStart() {
    _randomPosition = _fishArea->CountRandomOffsetByCenter();
    _lineRenderer->SetPositionCount(2);
}

void FishingLine::RenderLine() {
    // Added anew at each call, so the landing point follows a moving zone.
    _lastFishPosition = _fishArea->transform().position() + _randomPosition;
    // Point 0 is the rod tip, placed in the scene.
    _lineRenderer->SetPosition(1,
                               _lineRenderer->transform().InverseTransformPoint(_lastFishPosition));
}

void FishingLine::Stop() {
    _lineRenderer->SetPositionCount(0);
}

void FishingLine::RemapReferences(const engine::CloneMap& map) {
    map.Remap(_lineRenderer);
    map.Remap(_fishArea);
}

}  // namespace shoal::game
