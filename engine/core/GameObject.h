#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <type_traits>
#include <unordered_map>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Transform.h"

namespace shoal::engine {

class Runtime;

// A scene object: a name, a layer, an active flag, a transform and components. Objects are owned
// by the runtime; a template is an object that lives outside every scene, is never active, and
// serves as the original for copies.
class GameObject {
  public:
    GameObject(Runtime& runtime, std::string name, int sceneHandle, bool isTemplate);
    GameObject(const GameObject&) = delete;
    GameObject& operator=(const GameObject&) = delete;
    ~GameObject();

    const std::string& name() const { return name_; }
    void SetName(std::string name) { name_ = std::move(name); }
    int layer() const { return layer_; }
    void SetLayer(int layer) { layer_ = layer; }
    const std::string& tag() const { return tag_; }
    void SetTag(std::string tag) { tag_ = std::move(tag); }

    bool activeSelf() const { return activeSelf_; }
    bool activeInHierarchy() const { return activeInHierarchy_; }
    void SetActive(bool active);

    Transform& transform() { return transform_; }
    const Transform& transform() const { return transform_; }
    Runtime& runtime() const { return *runtime_; }
    bool isTemplate() const { return isTemplate_; }
    bool isDestroyed() const { return destroyed_; }
    int sceneHandle() const { return sceneHandle_; }
    // Rises with every object (and component) the runtime makes: the order of objects_.
    std::uint64_t creationOrder() const { return creationOrder_; }

    template <class T, class... Args>
    T& AddComponent(Args&&... args) {
        auto component = std::make_unique<T>(std::forward<Args>(args)...);
        T& added = *component;
        Attach(std::move(component));
        return added;
    }

    template <class T>
    T* GetComponent() const {
        for (const auto& component : components_) {
            if (auto* match = dynamic_cast<T*>(component.get()); match && !component->destroyed_) {
                return match;
            }
        }
        return nullptr;
    }

    template <class T>
    std::vector<T*> GetComponents() const {
        std::vector<T*> found;
        for (const auto& component : components_) {
            if (auto* match = dynamic_cast<T*>(component.get()); match && !component->destroyed_) {
                found.push_back(match);
            }
        }
        return found;
    }

    // Depth first, this object first; inactive objects only when asked.
    template <class T>
    T* GetComponentInChildren(bool includeInactive = false) const {
        if (!includeInactive && !activeInHierarchy_ && !isTemplate_) {
            return nullptr;
        }
        if (T* own = GetComponent<T>()) {
            return own;
        }
        for (Transform* child : transform_.children()) {
            if (T* found = child->gameObject().GetComponentInChildren<T>(includeInactive)) {
                return found;
            }
        }
        return nullptr;
    }

    template <class T>
    std::vector<T*> GetComponentsInChildren(bool includeInactive = false) const {
        std::vector<T*> found;
        CollectInChildren(found, includeInactive);
        return found;
    }

    template <class T>
    T* GetComponentInParent() const {
        for (const GameObject* object = this; object != nullptr;
             object = object->transform_.parent() ? &object->transform_.parent()->gameObject()
                                                  : nullptr) {
            if (T* found = object->GetComponent<T>()) {
                return found;
            }
        }
        return nullptr;
    }

    const std::vector<std::unique_ptr<Component>>& components() const { return components_; }

  private:
    friend class Runtime;
    friend class Transform;
    friend class Component;

    template <class T>
    void CollectInChildren(std::vector<T*>& found, bool includeInactive) const {
        if (!includeInactive && !activeInHierarchy_ && !isTemplate_) {
            return;
        }
        for (T* own : GetComponents<T>()) {
            found.push_back(own);
        }
        for (Transform* child : transform_.children()) {
            child->gameObject().CollectInChildren(found, includeInactive);
        }
    }

    void Attach(std::unique_ptr<Component> component);
    // Recomputes the active state of this object and its children and runs the life steps that
    // a change calls for.
    void RefreshActive();
    bool ShouldBeActive() const;
    void Activate();
    void Deactivate();

    Runtime* runtime_;
    std::string name_;
    std::string tag_;
    int sceneHandle_;
    int layer_ = 0;
    bool isTemplate_;
    bool activeSelf_ = true;
    bool activeInHierarchy_ = false;
    bool awaitingCreation_ = false;  // built as part of a scene whose objects are not created yet
    bool destroyed_ = false;
    std::uint64_t creationOrder_ = 0;
    Transform transform_;
    std::vector<std::unique_ptr<Component>> components_;
};

// Maps the objects and components of an original hierarchy to those of its copy.
class CloneMap {
  public:
    void AddObject(const GameObject& original, GameObject& copy) { objects_[&original] = &copy; }
    void AddComponent(const Component& original, Component& copy) {
        components_[dynamic_cast<const void*>(&original)] = &copy;
    }

    // Each Remap leaves a reference to anything outside the original hierarchy as it is.
    void Remap(GameObject*& reference) const {
        if (auto it = objects_.find(reference); it != objects_.end()) {
            reference = it->second;
        }
    }

    void Remap(Transform*& reference) const {
        if (reference == nullptr) {
            return;
        }
        GameObject* object = &reference->gameObject();
        Remap(object);
        reference = &object->transform();
    }

    template <class T>
    requires std::is_polymorphic_v<T>
    void Remap(T*& reference) const {
        if (reference == nullptr) {
            return;
        }
        if (auto it = components_.find(dynamic_cast<const void*>(reference));
            it != components_.end()) {
            reference = dynamic_cast<T*>(it->second);
        }
    }

    template <class T>
    void Remap(std::vector<T*>& references) const {
        for (T*& reference : references) {
            Remap(reference);
        }
    }

  private:
    std::unordered_map<const GameObject*, GameObject*> objects_;
    std::unordered_map<const void*, Component*> components_;
};

}  // namespace shoal::engine
