/*
 * Raises onClick for a pointer click only if IsInteractable holds at that moment; Tap goes through
 * UiSystem rather than calling OnPointerClick directly.
 */
#include "engine/ui/Button.h"

#include "engine/core/GameObject.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/UiSystem.h"

namespace shoal::engine {

bool Button::IsInteractable() const {
    return interactable && isActiveAndEnabled() && EffectiveGroupState(gameObject()).interactable;
}

void Button::Tap() {
    UiSystem::DeliverClick(gameObject());
}

void Button::OnPointerClick() {
    if (IsInteractable()) {
        onClick.Raise();
    }
}

}  // namespace shoal::engine
