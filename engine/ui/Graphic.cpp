/*
 * Registers a drawn element with the runtime's UiSystem while it is enabled, and looks up its
 * canvas and group state afresh on each call.
 */
#include "engine/ui/Graphic.h"

#include "engine/core/GameObject.h"
#include "engine/core/Runtime.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/UiSystem.h"

namespace shoal::engine {

float Graphic::EffectiveAlpha() const {
    return color.a * EffectiveGroupState(gameObject()).alpha;
}

Canvas* Graphic::canvas() const {
    return runtime().ComponentInParent<Canvas>(gameObject());
}

bool Graphic::IsWorldSpace() const {
    Canvas* own = canvas();
    // The root canvas decides, so the renderMode of a nested canvas is not consulted.
    return own == nullptr || own->rootCanvas().renderMode == RenderMode::WorldSpace;
}

void Graphic::OnEnabled() {
    runtime().Facility<UiSystem>().Add(*this);
}

void Graphic::OnDisabled() {
    runtime().Facility<UiSystem>().Remove(*this);
}

}  // namespace shoal::engine
