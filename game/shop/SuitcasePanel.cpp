/*
 * Switches background and panel together; the trigger opens them through the same path.
 */
#include "game/shop/SuitcasePanel.h"

namespace shoal::game {

void SuitcasePanel::Open() {
    SetShown(true);
}

void SuitcasePanel::Close() {
    SetShown(false);
}

void SuitcasePanel::SetShown(bool shown) {
    for (engine::GameObject* part : {bkg, panel}) {
        // Either part may be unset, and the other still switches.
        if (part != nullptr) {
            part->SetActive(shown);
        }
    }
}

void SuitcaseTrigger::OnTriggerEnter(engine::Collider&) {
    if (suitcasePanel != nullptr) {
        suitcasePanel->Open();
    }
}

}  // namespace shoal::game
