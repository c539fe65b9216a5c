#pragma once

#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/ui/PointerClickHandler.h"

namespace shoal::engine {

// A tappable element. A tap raises onClick while the button is interactable: its own flag, its
// component enabled on an active object, and every CanvasGroup above it interactable.
class Button : public Component, public IPointerClickHandler {
    SHOAL_COMPONENT(Button)
  public:
    bool interactable = true;
    Event<> onClick;

    bool IsInteractable() const;
    // A tap on this button as the tap dispatcher delivers it: every click handler on the
    // button's object hears it (this button's onClick among them, if interactable).
    void Tap();

    void OnPointerClick() override;
};

}  // namespace shoal::engine
