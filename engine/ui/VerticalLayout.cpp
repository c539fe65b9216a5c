#include "engine/ui/VerticalLayout.h"

#include "engine/ui/RectTransform.h"

namespace shoal::engine {

void VerticalLayout::OnLateFrame() {
    float top = 0.0f;
    for (Transform* child : transform().children()) {
        GameObject& object = child->gameObject();
        auto* rect = object.GetComponent<RectTransform>();
        if (rect == nullptr || !object.activeSelf()) {
            continue;
        }
        // Anchored at the top edge with the pivot on top, the child's top sits `top` below ours.
        rect->anchorMin.y = rect->anchorMax.y = rect->pivot.y = 1.0f;
        rect->SetAnchoredPosition({rect->anchoredPosition().x, -top});
        top += rect->height() + spacing;
    }
}

}  // namespace shoal::engine
