/*
 * Keeps an object's active state in step with its hierarchy and runs the component life steps that
 * follow from a change. RefreshActive compares the state an object should have with the stored
 * one, calls Activate or Deactivate on a difference, then descends into the children. Attach runs
 * the same steps at once on an active object and leaves them to Activate on an inactive one.
 */
#include "engine/core/GameObject.h"

#include "engine/core/Runtime.h"

namespace shoal::engine {

GameObject::GameObject(Runtime& runtime, std::string name, int sceneHandle, bool isTemplate)
    : runtime_(&runtime),
      name_(std::move(name)),
      sceneHandle_(sceneHandle),
      isTemplate_(isTemplate),
      transform_(*this) {}

GameObject::~GameObject() {
    for (Transform* child : transform_.children_) {
        // Children are not destroyed with their parent; they become roots, and none keeps a
        // pointer to the dying transform.
        child->parent_ = nullptr;
        child->MarkMoved();
    }
    transform_.DetachFromParent();
}

void GameObject::SetActive(bool active) {
    if (activeSelf_ == active) {
        return;
    }
    activeSelf_ = active;
    RefreshActive();
}

bool GameObject::ShouldBeActive() const {
    if (isTemplate_ || destroyed_ || awaitingCreation_ || !activeSelf_) {
        return false;
    }
    const Transform* parent = transform_.parent();
    // Reads the parent's stored state, so a parent has to be refreshed before its children, as
    // RefreshActive's downward walk does.
    return parent == nullptr || parent->gameObject().activeInHierarchy_;
}

void GameObject::RefreshActive() {
    bool active = ShouldBeActive();
    if (active != activeInHierarchy_) {
        // Stored before the steps run, so a step that calls SetActive on this object is compared
        // with the new state.
        activeInHierarchy_ = active;
        if (active) {
            Activate();
        } else {
            Deactivate();
        }
    }
    // A life step above may have moved or deactivated children; visit what is there now.
    std::vector<Transform*> children = transform_.children();
    for (Transform* child : children) {
        if (child->parent() == &transform_) {
            child->gameObject().RefreshActive();
        }
    }
}

void GameObject::Activate() {
    // Listed before any life step runs, so a step finds the object's other components there.
    for (const auto& component : components_) {
        if (!component->destroyed_) {
            runtime_->lists_.Join(*component);
        }
    }
    // Index rather than iterate: a created step may add components to this object.
    for (std::size_t i = 0; i < components_.size() && activeInHierarchy_; ++i) {
        Component& component = *components_[i];
        if (component.destroyed_) {
            continue;
        }
        if (!component.created_) {
            // Set before the call, so a nested activation cannot run OnCreated a second time.
            component.created_ = true;
            component.OnCreated();
        }
        // Tested afresh because OnCreated may have deactivated the object, disabled or destroyed
        // the component, or already made it live through a nested refresh.
        if (activeInHierarchy_ && component.enabled_ && !component.live_ && !component.destroyed_) {
            runtime_->Enlist(component);
            component.OnEnabled();
        }
    }
}

void GameObject::Deactivate() {
    for (std::size_t i = 0; i < components_.size(); ++i) {
        Component& component = *components_[i];
        runtime_->lists_.Leave(component);
        if (component.live_) {
            runtime_->Delist(component);
            component.OnDisabled();
        }
        runtime_->routines().StopOwnedBy(component);
    }
}

void GameObject::Attach(std::unique_ptr<Component> component) {
    component->owner_ = this;
    component->creationOrder_ = runtime_->NextCreationOrder();
    components_.push_back(std::move(component));
    // Refers to the component itself, so it stays valid if OnCreated attaches more and the vector
    // reallocates.
    Component& added = *components_.back();
    if (!activeInHierarchy_) {
        return;
    }
    runtime_->lists_.Join(added);
    added.created_ = true;
    added.OnCreated();
    if (activeInHierarchy_ && added.enabled_ && !added.live_ && !added.destroyed_) {
        runtime_->Enlist(added);
        added.OnEnabled();
    }
}

}  // namespace shoal::engine
