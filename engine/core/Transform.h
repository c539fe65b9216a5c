#pragma once

#include <vector>

#include "engine/core/Math.h"

namespace shoal::engine {

class GameObject;

// Placement of a scene object: local position, rotation and scale relative to its parent.
class Transform {
  public:
    explicit Transform(GameObject& owner) : owner_(&owner) {}
    Transform(const Transform&) = delete;
    Transform& operator=(const Transform&) = delete;

    GameObject& gameObject() const { return *owner_; }

    Vector3 localPosition() const { return localPosition_; }
    Quaternion localRotation() const { return localRotation_; }
    Vector3 localScale() const { return localScale_; }
    void SetLocalPosition(Vector3 position) {
        localPosition_ = position;
        MarkMoved();
    }
    void SetLocalRotation(Quaternion rotation) {
        localRotation_ = glm::normalize(rotation);
        MarkMoved();
    }
    void SetLocalScale(Vector3 scale) {
        localScale_ = scale;
        MarkMoved();
    }

    Vector3 position() const;
    Quaternion rotation() const;
    Vector3 lossyScale() const;
    Vector3 eulerAngles() const { return math::EulerAngles(rotation()); }
    void SetPosition(Vector3 position);
    void SetRotation(Quaternion rotation);
    void SetPositionAndRotation(Vector3 position, Quaternion rotation);
    void SetEulerAngles(Vector3 degrees) { SetRotation(math::Euler(degrees)); }

    Vector3 forward() const { return rotation() * axis::Forward; }
    Vector3 right() const { return rotation() * axis::Right; }
    Vector3 up() const { return rotation() * axis::Up; }
    void SetForward(Vector3 direction) { SetRotation(math::LookRotation(direction)); }

    Vector3 TransformPoint(Vector3 local) const;
    Vector3 InverseTransformPoint(Vector3 world) const;
    Vector3 TransformDirection(Vector3 local) const { return rotation() * local; }
    Vector3 InverseTransformDirection(Vector3 world) const;
    void Translate(Vector3 worldOffset) { SetPosition(position() + worldOffset); }
    void LookAt(Vector3 worldTarget, Vector3 up = axis::Up);

    Transform* parent() const { return parent_; }
    // Keeps the world placement when asked to (the usual case), else keeps the local values.
    void SetParent(Transform* parent, bool worldPositionStays = true);
    int childCount() const { return static_cast<int>(children_.size()); }
    Transform& GetChild(int index) const { return *children_.at(static_cast<std::size_t>(index)); }
    const std::vector<Transform*>& children() const { return children_; }
    int GetSiblingIndex() const;
    bool IsChildOf(const Transform& ancestor) const;

  private:
    friend class GameObject;
    friend class Runtime;

    struct Pose {
        Vector3 position;
        Quaternion rotation;
        Vector3 scale;
    };
    // The world placement, worked out again only after this transform or an ancestor moved.
    const Pose& WorldPose() const;
    // A moved transform's descendants move with it. A transform whose pose is stale has only
    // stale descendants (working a pose out needs the parent's), so marking stops there.
    void MarkMoved();
    void DetachFromParent();

    GameObject* owner_;
    Transform* parent_ = nullptr;
    std::vector<Transform*> children_;
    Vector3 localPosition_{0.0f};
    Quaternion localRotation_ = math::Identity();
    Vector3 localScale_{1.0f};
    mutable Pose world_;
    mutable bool worldStale_ = true;
};

}  // namespace shoal::engine
