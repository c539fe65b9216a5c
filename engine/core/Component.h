#pragma once

#include <cstdint>
#include <memory>
#include <string_view>
#include <type_traits>

#include "engine/core/Routine.h"

namespace shoal::engine {

class CloneMap;
class GameObject;
class Runtime;
class Transform;

// Which per-step calls a component type takes, so the runtime visits only those.
struct StepCalls {
    bool frame = false;
    bool lateFrame = false;
    bool physicsStep = false;
};

// A behaviour attached to a scene object. Life steps, in the order they run:
// created (once, when its object first becomes active), enabled, started (once, before its first
// frame), every physics step, every frame, after every frame, disabled, destroyed. The runtime
// calls them; game code never does.
//
// Every concrete component type puts SHOAL_COMPONENT(Type) in its body: that gives it a run-time
// class name, copying for templates, and the list of steps it takes.
class Component {
  public:
    virtual ~Component() = default;
    Component& operator=(const Component&) = delete;

    GameObject& gameObject() const { return *owner_; }
    Transform& transform() const;
    Runtime& runtime() const;

    bool enabled() const { return enabled_; }
    void SetEnabled(bool enabled);
    bool isActiveAndEnabled() const { return live_; }

    // Components of one object in the order they were added; see GameObject::creationOrder.
    std::uint64_t creationOrder() const { return creationOrder_; }

    // The run-time class name (of the most derived type).
    virtual std::string_view TypeName() const = 0;

    // Timed routines belong to this component: they end when it is destroyed or its object is
    // deactivated.
    RoutineHandle StartRoutine(Routine routine);
    void StopAllRoutines();

    virtual void OnApplicationPause(bool /*paused*/) {}
    virtual void OnApplicationFocus(bool /*focused*/) {}
    virtual void OnApplicationQuit() {}

  protected:
    Component() = default;
    // A copy keeps the field values and the enabled flag, never the place in a scene.
    Component(const Component& other) : enabled_(other.enabled_) {}

    virtual void OnCreated() {}
    virtual void OnEnabled() {}
    virtual void OnStarted() {}
    virtual void OnPhysicsStep() {}
    virtual void OnFrame() {}
    virtual void OnLateFrame() {}
    virtual void OnDisabled() {}
    virtual void OnDestroyed() {}

    // Called on a copy made from a template: point references into the original's hierarchy at
    // the matching objects of the copy.
    virtual void RemapReferences(const CloneMap& /*map*/) {}

  private:
    friend class GameObject;
    friend class Runtime;
    friend class ComponentLists;

    virtual std::unique_ptr<Component> CloneComponent() const = 0;
    virtual StepCalls TakenSteps() const = 0;

    GameObject* owner_ = nullptr;
    bool enabled_ = true;
    bool created_ = false;
    bool started_ = false;
    bool live_ = false;  // enabled step ran and disabled step has not
    bool destroyed_ = false;
    int frameSlot_ = -1;
    int lateFrameSlot_ = -1;
    int physicsSlot_ = -1;
    int pendingStartSlot_ = -1;  // place in the runtime's list of components still to start
    std::uint64_t creationOrder_ = 0;
    std::uint64_t listedIn_ = 0;  // one bit per ComponentLists list that holds it
};

// Holds state that belongs to one live instance (a pool, a cache): a copy starts empty.
template <class T>
class InstanceState {
  public:
    InstanceState() = default;
    InstanceState(const InstanceState&) {}
    InstanceState& operator=(const InstanceState&) { return *this; }

    template <class... Args>
    T& Emplace(Args&&... args) {
        value_ = std::make_unique<T>(std::forward<Args>(args)...);
        return *value_;
    }
    void Reset() { value_.reset(); }
    explicit operator bool() const { return value_ != nullptr; }
    T* get() const { return value_.get(); }
    T* operator->() const { return value_.get(); }
    T& operator*() const { return *value_; }

  private:
    std::unique_ptr<T> value_;
};

}  // namespace shoal::engine

#define SHOAL_COMPONENT(Type)                                                       \
  public:                                                                           \
    [[maybe_unused]] static constexpr std::string_view ClassName = #Type;           \
    std::string_view TypeName() const override {                                    \
        return #Type;                                                               \
    }                                                                               \
                                                                                    \
  private:                                                                          \
    std::unique_ptr<::shoal::engine::Component> CloneComponent() const override {   \
        return std::make_unique<Type>(*this);                                       \
    }                                                                               \
    ::shoal::engine::StepCalls TakenSteps() const override {                        \
        using Base = ::shoal::engine::Component;                                    \
        return {!std::is_same_v<decltype(&Type::OnFrame), void (Base::*)()>,        \
                !std::is_same_v<decltype(&Type::OnLateFrame), void (Base::*)()>,    \
                !std::is_same_v<decltype(&Type::OnPhysicsStep), void (Base::*)()>}; \
    }                                                                               \
                                                                                    \
  public:

// Components hold references to other objects and remap them in copies, so every user of a
// component also needs the object model and CloneMap.
#include "engine/core/GameObject.h"  // IWYU pragma: export
