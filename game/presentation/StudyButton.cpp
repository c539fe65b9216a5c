/*
 * Forwards its tap to StudyBoatSeller, whose flag drops taps once the hint is gone.
 */
#include "game/presentation/StudyButton.h"

#include "game/presentation/StudyBoatSeller.h"

namespace shoal::game {

void StudyButton::OnPointerClick() {
    _studyBoatSeller->OnPointerClick();
}

void StudyButton::RemapReferences(const engine::CloneMap& map) {
    map.Remap(_studyBoatSeller);
}

}  // namespace shoal::game
