/*
 * Derives an element's rectangle and anchored position from the parent's rectangle, recursing
 * upwards until an object's parent has no RectTransform. The transform's local position holds the
 * placement; the remembered reference says which anchor point it was last measured from, so that
 * Realign can follow that point when it moves.
 */
#include "engine/ui/RectTransform.h"

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"

namespace shoal::engine {

RectTransform* RectTransform::parentRect() const {
    Transform* parent = transform().parent();
    return parent != nullptr ? parent->gameObject().GetComponent<RectTransform>() : nullptr;
}

Rect RectTransform::rect() const {
    Vector2 size = sizeDelta;
    if (const RectTransform* parent = parentRect()) {
        // In a parent 400 wide, anchors 0 and 1 with a sizeDelta of -20 give a width of 380; equal
        // anchors add nothing.
        size += parent->rect().size() * (anchorMax - anchorMin);
    }
    return {-pivot.x * size.x, -pivot.y * size.y, size.x, size.y};
}

Vector2 RectTransform::AnchorReferencePoint() const {
    const RectTransform* parent = parentRect();
    if (parent == nullptr) {
        return Vector2(0.0f);
    }
    Rect parentRectangle = parent->rect();
    Vector2 low = parentRectangle.min() + parentRectangle.size() * anchorMin;
    Vector2 high = parentRectangle.min() + parentRectangle.size() * anchorMax;
    // The pivot also picks the point between the anchors: with low -200 and high 200, a pivot of
    // 0.5 gives 0 and a pivot of 0 gives -200.
    return low + (high - low) * pivot;
}

Vector2 RectTransform::anchoredPosition() const {
    return Vector2(transform().localPosition()) - AnchorReferencePoint();
}

void RectTransform::SetAnchoredPosition(Vector2 position) {
    Vector3 local = transform().localPosition();
    Vector2 reference = AnchorReferencePoint();
    transform().SetLocalPosition(Vector3(reference + position, local.z));
    // Without this the next Realign could add a shift that the new position already contains.
    RememberReference();
}

void RectTransform::SetSizeWithCurrentAnchors(int axis, float size) {
    int index = axis == 0 ? 0 : 1;
    float parentSize = 0.0f;
    if (const RectTransform* parent = parentRect()) {
        parentSize = parent->rect().size()[index];
    }
    sizeDelta[index] = size - parentSize * (anchorMax[index] - anchorMin[index]);
}

void RectTransform::GetWorldCorners(Vector3 (&corners)[4]) const {
    Rect local = rect();
    const Transform& self = transform();
    corners[0] = self.TransformPoint({local.x, local.y, 0.0f});
    corners[1] = self.TransformPoint({local.x, local.y + local.height, 0.0f});
    corners[2] = self.TransformPoint({local.x + local.width, local.y + local.height, 0.0f});
    corners[3] = self.TransformPoint({local.x + local.width, local.y, 0.0f});
}

void RectTransform::Realign() {
    const RectTransform* parent = parentRect();
    // Under another parent the old reference means nothing, so the position is kept and only the
    // reference is renewed.
    if (hasReference_ && referenceParent_ == parent) {
        Vector2 reference = AnchorReferencePoint();
        Vector2 shift = reference - reference_;
        if (shift != Vector2(0.0f)) {
            // If the reference goes from 200 to 300, the element moves by 100 and its anchored
            // position stays the same.
            transform().SetLocalPosition(transform().localPosition() + Vector3(shift, 0.0f));
        }
    }
    RememberReference();
}

void RectTransform::RememberReference() {
    reference_ = AnchorReferencePoint();
    referenceParent_ = parentRect();
    hasReference_ = true;
}

}  // namespace shoal::engine
