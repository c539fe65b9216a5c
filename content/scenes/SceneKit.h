#pragma once

#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/Math.h"
#include "engine/core/Runtime.h"
#include "engine/ui/RectTransform.h"

namespace shoal::content {

// Small steps that every scene builder takes: objects under a parent, templates, effects, and
// UI elements placed against their parent's rectangle.

engine::GameObject& Child(engine::Runtime& runtime, std::string name, engine::GameObject& parent,
                          engine::Vector3 localPosition = engine::Vector3(0.0f));
engine::GameObject& TemplateChild(engine::Runtime& runtime, std::string name,
                                  engine::GameObject& parent,
                                  engine::Vector3 localPosition = engine::Vector3(0.0f));

// Where a UI element sits against its parent's rectangle: its anchors (0..1 on each side), its
// own point that the anchors place, the offset in reference pixels and the size beyond the
// anchors' span.
struct UiPlacement {
    engine::Vector2 anchorMin{0.5f, 0.5f};
    engine::Vector2 anchorMax{0.5f, 0.5f};
    engine::Vector2 pivot{0.5f, 0.5f};
    engine::Vector2 position{0.0f};
    engine::Vector2 size{100.0f};
};

// Hangs by its own point `anchor` from the same point of the parent (a corner, an edge's middle,
// the centre), offset by `position`.
UiPlacement Anchored(engine::Vector2 anchor, engine::Vector2 position, engine::Vector2 size);

// The points of a parent rectangle that elements anchor to, as fractions of its width and height.
namespace anchor {
inline constexpr engine::Vector2 TopLeft{0.0f, 1.0f};
inline constexpr engine::Vector2 TopCentre{0.5f, 1.0f};
inline constexpr engine::Vector2 TopRight{1.0f, 1.0f};
inline constexpr engine::Vector2 BottomLeft{0.0f, 0.0f};
inline constexpr engine::Vector2 BottomCentre{0.5f, 0.0f};
inline constexpr engine::Vector2 BottomRight{1.0f, 0.0f};
inline constexpr engine::Vector2 Centre{0.5f, 0.5f};
}  // namespace anchor
// Stretches over the whole parent.
UiPlacement FullParent();

engine::RectTransform& Place(engine::GameObject& element, const UiPlacement& placement);
// A child UI element on the "UI" layer.
engine::GameObject& UiChild(engine::Runtime& runtime, std::string name, engine::GameObject& parent,
                            const UiPlacement& placement);

}  // namespace shoal::content
