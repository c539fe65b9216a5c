#include "engine/core/Transform.h"

#include <algorithm>
#include <stdexcept>

#include "engine/core/GameObject.h"

namespace shoal::engine {
namespace {

Vector3 SafeDivide(Vector3 value, Vector3 by) {
    auto divide = [](float a, float b) { return b == 0.0f ? 0.0f : a / b; };
    return {divide(value.x, by.x), divide(value.y, by.y), divide(value.z, by.z)};
}

}  // namespace

Transform::Pose Transform::WorldPose() const {
    // One walk up the chain: each ancestor maps the pose from its own space into its parent's.
    Pose pose{localPosition_, localRotation_, localScale_};
    for (const Transform* ancestor = parent_; ancestor != nullptr; ancestor = ancestor->parent_) {
        pose.position = ancestor->localPosition_ +
                        ancestor->localRotation_ * (ancestor->localScale_ * pose.position);
        pose.rotation = ancestor->localRotation_ * pose.rotation;
        pose.scale = ancestor->localScale_ * pose.scale;
    }
    return pose;
}

Vector3 Transform::position() const {
    return parent_ ? WorldPose().position : localPosition_;
}

Quaternion Transform::rotation() const {
    Quaternion rotation = localRotation_;
    for (const Transform* ancestor = parent_; ancestor != nullptr; ancestor = ancestor->parent_) {
        rotation = ancestor->localRotation_ * rotation;
    }
    return rotation;
}

Vector3 Transform::lossyScale() const {
    Vector3 scale = localScale_;
    for (const Transform* ancestor = parent_; ancestor != nullptr; ancestor = ancestor->parent_) {
        scale = ancestor->localScale_ * scale;
    }
    return scale;
}

void Transform::SetPosition(Vector3 position) {
    localPosition_ = parent_ ? parent_->InverseTransformPoint(position) : position;
}

void Transform::SetRotation(Quaternion rotation) {
    rotation = glm::normalize(rotation);
    localRotation_ =
        parent_ ? glm::normalize(glm::inverse(parent_->rotation()) * rotation) : rotation;
}

void Transform::SetPositionAndRotation(Vector3 position, Quaternion rotation) {
    SetPosition(position);
    SetRotation(rotation);
}

Vector3 Transform::TransformPoint(Vector3 local) const {
    Pose pose = WorldPose();
    return pose.position + pose.rotation * (pose.scale * local);
}

Vector3 Transform::InverseTransformPoint(Vector3 world) const {
    Pose pose = WorldPose();
    return SafeDivide(glm::conjugate(pose.rotation) * (world - pose.position), pose.scale);
}

Vector3 Transform::InverseTransformDirection(Vector3 world) const {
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
    Vector3 worldPosition = position();
    Quaternion worldRotation = rotation();
    Vector3 worldScale = lossyScale();
    DetachFromParent();
    parent_ = parent;
    if (parent_) {
        parent_->children_.push_back(this);
    }
    if (worldPositionStays) {
        SetPosition(worldPosition);
        SetRotation(worldRotation);
        localScale_ = parent_ ? SafeDivide(worldScale, parent_->lossyScale()) : worldScale;
    }
    owner_->RefreshActive();
}

void Transform::DetachFromParent() {
    if (parent_) {
        std::erase(parent_->children_, this);
        parent_ = nullptr;
    }
}

}  // namespace shoal::engine
