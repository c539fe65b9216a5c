#pragma once

#include "engine/core/Component.h"
#include "engine/core/Math.h"

namespace shoal::engine {

// A rectangle in a transform's local plane: `x`, `y` is the bottom-left corner relative to the
// pivot.
struct Rect {
    float x = 0.0f;
    float y = 0.0f;
    float width = 0.0f;
    float height = 0.0f;

    Vector2 min() const { return {x, y}; }
    Vector2 max() const { return {x + width, y + height}; }
    Vector2 size() const { return {width, height}; }
    Vector2 center() const { return {x + width * 0.5f, y + height * 0.5f}; }
    bool Contains(Vector2 point) const {
        return point.x >= x && point.x <= x + width && point.y >= y && point.y <= y + height;
    }
};

// Layout of a UI element relative to the rectangle of its parent element, held next to the
// object's Transform. The anchors are fractions of the parent rectangle; the element's size is
// the anchors' span plus `sizeDelta`; the pivot is the point of the element that its transform's
// local position places. The local position is the one source of truth for where the element
// is: anchoredPosition reads and writes it relative to the anchors.
//
// An element without a parent element (a root canvas) is `sizeDelta` large.
class RectTransform : public Component {
    SHOAL_COMPONENT(RectTransform)
  public:
    Vector2 anchorMin{0.5f, 0.5f};
    Vector2 anchorMax{0.5f, 0.5f};
    Vector2 pivot{0.5f, 0.5f};
    Vector2 sizeDelta{100.0f, 100.0f};

    // The rectangle in the element's own local space.
    Rect rect() const;
    float width() const { return rect().width; }
    float height() const { return rect().height; }
    Vector2 anchoredPosition() const;
    void SetAnchoredPosition(Vector2 position);
    // Sets sizeDelta so that the element gets this size along the axis.
    void SetSizeWithCurrentAnchors(int axis, float size);
    // The parent object's RectTransform, or none.
    RectTransform* parentRect() const;
    // Corners in world space: bottom-left, top-left, top-right, bottom-right.
    void GetWorldCorners(Vector3 (&corners)[4]) const;

    // Keeps anchoredPosition where the parent rectangle has changed size since the position was
    // last set or kept (the canvas does this for its tree when the screen or scale changes). A
    // local position set on the transform directly is taken as it is the first time.
    void Realign();

    RectTransform() = default;
    // A copy forgets the reference it was aligned to: it may live under another parent.
    RectTransform(const RectTransform& other)
        : Component(other),
          anchorMin(other.anchorMin),
          anchorMax(other.anchorMax),
          pivot(other.pivot),
          sizeDelta(other.sizeDelta) {}

  private:
    Vector2 AnchorReferencePoint() const;
    void RememberReference();

    Vector2 reference_{0.0f};
    const RectTransform* referenceParent_ = nullptr;
    bool hasReference_ = false;
};

}  // namespace shoal::engine
