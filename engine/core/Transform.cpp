/*
 * Keeps a tree of transforms whose local values are the source and whose world poses are computed
 * on demand and cached. Moving a node marks it and its descendants stale; the next read rebuilds
 * the pose from the parent's, climbing as far as needed. World setters convert into the parent's
 * space and store local values.
 */
#include "engine/core/Transform.h"

#include <algorithm>
#include <stdexcept>

#include "engine/core/GameObject.h"

namespace shoal::engine {
namespace {

Vector3 SafeDivide(Vector3 value, Vector3 by) {
    // An axis scaled to zero cannot be undone, so it yields 0 instead of infinity or NaN.
    auto divide = [](float a, float b) { return b == 0.0f ? 0.0f : a / b; };
    return {divide(value.x, by.x), divide(value.y, by.y), divide(value.z, by.z)};
}

}  // namespace

const Transform::Pose& Transform::WorldPose() const {
    if (worldStale_) {
        if (parent_ == nullptr) {
            world_ = {localPosition_, localRotation_, localScale_};
        } else {
            const Pose& above = parent_->WorldPose();
            // Scale, then rotation, then offset: under an unrotated parent at x = 10 with scale 2,
            // local x = 1 lands at 12.
            world_ = {above.position + above.rotation * (above.scale * localPosition_),
                      above.rotation * localRotation_, above.scale * localScale_};
        }
        worldStale_ = false;
    }
    return world_;
}

void Transform::MarkMoved() {
    // Stopping here relies on a rule: below a stale node everything is stale too. WorldPose keeps
    // it by refreshing the parent before the child.
    if (worldStale_) {
        return;
    }
    worldStale_ = true;
    for (Transform* child : children_) {
        child->MarkMoved();
    }
}

Vector3 Transform::position() const {
    return WorldPose().position;
}

Quaternion Transform::rotation() const {
    return WorldPose().rotation;
}

Vector3 Transform::lossyScale() const {
    return WorldPose().scale;
}

void Transform::SetPosition(Vector3 position) {
    SetLocalPosition(parent_ ? parent_->InverseTransformPoint(position) : position);
}

void Transform::SetRotation(Quaternion rotation) {
    // The conjugate stands in for the inverse throughout, which holds only for unit quaternions.
    rotation = glm::normalize(rotation);
    SetLocalRotation(parent_ ? glm::conjugate(parent_->rotation()) * rotation : rotation);
}

void Transform::SetPositionAndRotation(Vector3 position, Quaternion rotation) {
    SetPosition(position);
    SetRotation(rotation);
}

Vector3 Transform::TransformPoint(Vector3 local) const {
    const Pose& pose = WorldPose();
    return pose.position + pose.rotation * (pose.scale * local);
}

Vector3 Transform::InverseTransformPoint(Vector3 world) const {
    const Pose& pose = WorldPose();
    return SafeDivide(glm::conjugate(pose.rotation) * (world - pose.position), pose.scale);
}

Vector3 Transform::InverseTransformDirection(Vector3 world) const {
    // Only rotation is undone, so the vector's length stays and neither position nor scale
    // matters.
    return glm::conjugate(rotation()) * world;
}

void Transform::LookAt(Vector3 worldTarget, Vector3 up) {
    SetRotation(math::LookRotation(worldTarget - position(), up));
}

int Transform::GetSiblingIndex() const {
    if (!parent_) {
        return 0;
    }
    auto it = std::find(parent_->children_.begin(), parent_->children_.end(), this);
    return static_cast<int>(it - parent_->children_.begin());
}

bool Transform::IsChildOf(const Transform& ancestor) const {
    for (const Transform* t = this; t != nullptr; t = t->parent_) {
        // A transform counts as its own child here, which lets SetParent reject itself as parent
        // with the same test.
        if (t == &ancestor) {
            return true;
        }
    }
    return false;
}

void Transform::SetParent(Transform* parent, bool worldPositionStays) {
    if (parent == parent_) {
        return;
    }
    if (parent != nullptr && parent->IsChildOf(*this)) {
        throw std::invalid_argument("a transform cannot become a child of its own descendant");
    }
    // Read before detaching, since afterwards they would be computed without the old parent. The
    // checks above come first, so a refused call leaves the tree unchanged.
    Vector3 worldPosition = position();
    Quaternion worldRotation = rotation();
    Vector3 worldScale = lossyScale();
    DetachFromParent();
    parent_ = parent;
    if (parent_) {
        parent_->children_.push_back(this);
    }
    // Needed when there was no old parent, as DetachFromParent then marks nothing.
    MarkMoved();
    if (worldPositionStays) {
        SetPosition(worldPosition);
        SetRotation(worldRotation);
        // World scale 4 under a parent of scale 2 becomes local scale 2.
        SetLocalScale(parent_ ? SafeDivide(worldScale, parent_->lossyScale()) : worldScale);
    }
    owner_->RefreshActive();
}

void Transform::DetachFromParent() {
    if (parent_) {
        std::erase(parent_->children_, this);
        parent_ = nullptr;
        MarkMoved();
    }
}

}  // namespace shoal::engine
