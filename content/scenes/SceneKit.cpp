#include "content/scenes/SceneKit.h"

#include "engine/physics/LayerMask.h"

namespace shoal::content {

engine::GameObject& Child(engine::Runtime& runtime, std::string name, engine::GameObject& parent,
                          engine::Vector3 localPosition) {
    engine::GameObject& child = runtime.CreateObject(std::move(name), &parent.transform());
    child.transform().SetLocalPosition(localPosition);
    return child;
}

engine::GameObject& TemplateChild(engine::Runtime& runtime, std::string name,
                                  engine::GameObject& parent, engine::Vector3 localPosition) {
    engine::GameObject& child = runtime.CreateTemplate(std::move(name), &parent.transform());
    child.transform().SetLocalPosition(localPosition);
    return child;
}

UiPlacement Anchored(engine::Vector2 anchor, engine::Vector2 position, engine::Vector2 size) {
    return {anchor, anchor, anchor, position, size};
}

UiPlacement FullParent() {
    return {{0.0f, 0.0f}, {1.0f, 1.0f}, {0.5f, 0.5f}, {0.0f, 0.0f}, {0.0f, 0.0f}};
}

engine::RectTransform& Place(engine::GameObject& element, const UiPlacement& placement) {
    auto* rect = element.GetComponent<engine::RectTransform>();
    if (rect == nullptr) {
        rect = &element.AddComponent<engine::RectTransform>();
    }
    rect->anchorMin = placement.anchorMin;
    rect->anchorMax = placement.anchorMax;
    rect->pivot = placement.pivot;
    rect->sizeDelta = placement.size;
    rect->SetAnchoredPosition(placement.position);
    return *rect;
}

engine::GameObject& UiChild(engine::Runtime& runtime, std::string name, engine::GameObject& parent,
                            const UiPlacement& placement) {
    engine::GameObject& element = Child(runtime, std::move(name), parent);
    element.SetLayer(engine::LayerMask::UI);
    Place(element, placement);
    return element;
}

}  // namespace shoal::content
