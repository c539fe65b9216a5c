#pragma once

#include <atomic>
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

#include "engine/core/ComponentLists.h"
#include "engine/core/Event.h"
#include "engine/core/GameObject.h"
#include "engine/core/Routine.h"
#include "engine/core/SceneManager.h"
#include "engine/core/Time.h"

namespace shoal::engine {

// An engine facility that runs at fixed points of every frame (physics contacts, tweens,
// flocking, camera blending).
class IRuntimeSystem {
  public:
    virtual ~IRuntimeSystem() = default;
    virtual void AfterPhysicsStep() {}
    virtual void AfterFrame() {}
    virtual void AfterLateFrame() {}
};

// A per-runtime service (physics world, tweens, input, ...), made on first use and kept until the
// runtime ends, after every scene object is gone.
class RuntimeFacility {
  public:
    virtual ~RuntimeFacility() = default;
};

struct RuntimeSettings {
    std::uint32_t seed = 1;
    float fixedDeltaTime = 0.02f;
    float maximumDeltaTime = 1.0f / 3.0f;
};

// The engine: owns every scene object, the clocks, the scenes and the routines, and advances
// them one frame at a time. One runtime is current at a time; game code reaches it through
// Runtime::Current().
//
// A frame, in order: starts of newly enabled components; as many physics steps as game time
// calls for (each: physics step of every component, physics-step routines, systems); the frame
// step of every component; routines; systems; the late frame step; systems; deferred destroys;
// a pending scene load.
class Runtime {
  public:
    explicit Runtime(RuntimeSettings settings = {});
    Runtime(const Runtime&) = delete;
    Runtime& operator=(const Runtime&) = delete;
    ~Runtime();

    static Runtime& Current();
    static bool HasCurrent();

    SceneManager& scenes() { return scenes_; }
    const TimeState& time() const { return time_; }
    void SetTimeScale(float scale);

    // Runs the launch: the load hooks before the first scene, the start-up scene (build index 0),
    // the hooks after it. The first Step boots when nobody did.
    void Boot();
    bool isBooted() const { return booted_; }
    // Advances one frame by `unscaledSeconds` of real time.
    void Step(float unscaledSeconds);
    // Frames completed so far; safe to read from any thread (the stall watchdog does).
    std::uint64_t completedFrames() const { return completedFrames_.load(); }

    void SetPaused(bool paused);
    void SetFocused(bool focused);
    // Also read by the stall watchdog's thread.
    bool isPaused() const { return paused_.load(); }
    // Application quit: the quit step of every component, then every object is destroyed.
    void Shutdown();
    void RequestQuit() { quitRequested_ = true; }
    bool isQuitRequested() const { return quitRequested_; }
    Event<bool> OnPauseChanged;
    Event<> OnQuitting;

    // Objects. During a scene build, objects are created once the build has finished; otherwise
    // at once.
    GameObject& CreateObject(std::string name, Transform* parent = nullptr);
    GameObject& CreateTemplate(std::string name, Transform* parent = nullptr);
    GameObject& Instantiate(const GameObject& original, Vector3 position, Quaternion rotation,
                            Transform* parent = nullptr);
    GameObject& Instantiate(const GameObject& original, Transform* parent = nullptr);
    template <class T>
    T& Instantiate(const T& original, Vector3 position, Quaternion rotation,
                   Transform* parent = nullptr) {
        CloneMap map;
        GameObject& copy = CloneHierarchy(original.gameObject(), position, rotation, parent, map);
        T* component = const_cast<T*>(&original);
        map.Remap(component);
        CreateClone(copy);
        return *component;
    }
    // Destruction happens at the end of the frame.
    void Destroy(GameObject& object);
    void Destroy(Component& component);
    void DontDestroyOnLoad(GameObject& object);

    GameObject* Find(std::string_view name) const;
    template <class T>
    T* FindObjectOfType() const {
        for (const auto& object : objects_) {
            if (object->activeInHierarchy()) {
                if (T* found = object->GetComponent<T>()) {
                    return found;
                }
            }
        }
        return nullptr;
    }
    template <class T>
    std::vector<T*> FindObjectsOfType() const {
        std::vector<T*> found;
        for (const auto& object : objects_) {
            if (object->activeInHierarchy()) {
                for (T* component : object->GetComponents<T>()) {
                    found.push_back(component);
                }
            }
        }
        return found;
    }
    std::size_t objectCount() const { return objects_.size(); }
    // Objects and components made so far: a frame that leaves it unchanged made none.
    std::uint64_t creations() const { return lastCreationOrder_; }

    // What FindObjectsOfType<T> finds (components, enabled or not, on active objects), in the same
    // order, kept up to date rather than searched
    // for: for what is read every frame (the renderer).
    template <class T>
    ComponentLists::View<T> ListOf() {
        return lists_.Of<T>([this](const auto& admit) {
            for (const auto& object : objects_) {
                if (object->activeInHierarchy()) {
                    for (const auto& component : object->components_) {
                        if (!component->destroyed_) {
                            admit(*component);
                        }
                    }
                }
            }
        });
    }
    // `component` as a T without a type test (nullptr when it is not one, or not on a list).
    template <class T>
    T* AsListed(const Component& component) {
        ListOf<T>();
        return lists_.AsListed<T>(component);
    }
    // object.GetComponent<T>(), by the lists when the object is active.
    template <class T>
    T* ComponentOf(const GameObject& object) {
        if (!object.activeInHierarchy()) {
            return object.GetComponent<T>();
        }
        ListOf<T>();
        for (const auto& component : object.components()) {
            if (T* found = lists_.AsListed<T>(*component)) {
                return found;
            }
        }
        return nullptr;
    }
    // object.GetComponentInParent<T>(), by the lists where the objects are active.
    template <class T>
    T* ComponentInParent(const GameObject& object) {
        for (const Transform* node = &object.transform(); node != nullptr; node = node->parent()) {
            if (T* found = ComponentOf<T>(node->gameObject())) {
                return found;
            }
        }
        return nullptr;
    }

    void AddSystem(IRuntimeSystem& system);
    void RemoveSystem(IRuntimeSystem& system);

    RoutineScheduler& routines() { return routines_; }

    // The runtime's one instance of a facility type T (constructible from Runtime&).
    template <class T>
    T& Facility() {
        static_assert(std::is_base_of_v<RuntimeFacility, T>);
        // Looked up many times a frame: each type gets a fixed slot once per process.
        static const std::size_t slot = NextFacilitySlot();
        if (slot >= facilities_.size()) {
            facilities_.resize(slot + 1);
        }
        if (!facilities_[slot]) {
            // Made before it is stored: a facility's constructor may ask for another facility,
            // which can grow the list under a reference held across the call.
            std::unique_ptr<RuntimeFacility> made = std::make_unique<T>(*this);
            if (slot >= facilities_.size()) {
                facilities_.resize(slot + 1);
            }
            facilities_[slot] = std::move(made);
        }
        return static_cast<T&>(*facilities_[slot]);
    }

    // Scene handle of objects that survive scene loads.
    static constexpr int PersistentScene = -1;
    static constexpr int NoScene = 0;

    // Names a component's step in the report of an exception that escaped it.
    static std::string PlaceOf(const Component& component, std::string_view step);

  private:
    friend class Component;
    friend class GameObject;
    friend class SceneManager;

    struct StepList {
        std::vector<Component*> members;
        bool hasHoles = false;
    };

    static std::size_t NextFacilitySlot();
    std::uint64_t NextCreationOrder() { return ++lastCreationOrder_; }
    GameObject& NewObject(std::string name, Transform* parent, bool isTemplate);
    GameObject& CloneHierarchy(const GameObject& original, Vector3 position, Quaternion rotation,
                               Transform* parent, CloneMap& map);
    GameObject& CloneObject(const GameObject& original, Transform* parent, CloneMap& map);
    void CreateClone(GameObject& copy);

    // Life-step bookkeeping called by components.
    void Enlist(Component& component);
    void Delist(Component& component);
    static void AddTo(StepList& list, Component& component, int& slot);
    static void RemoveFrom(StepList& list, int& slot);
    static void Compact(StepList& list, int Component::*slot);

    std::vector<Component*> LiveComponents() const;
    void RunPendingStarts();
    void RunPhysicsSteps();
    void RunScheduledTasks();
    void RunStep(StepList& list, void (Component::*step)(), std::string_view stepName);

    void DestroyPending();
    void DestroyNow(GameObject& object);
    void DestroyComponentNow(Component& component);
    void UnloadScene();
    void BeginSceneBuild(int handle);
    void EndSceneBuild();

    RuntimeSettings settings_;
    // Declared first so facilities outlive the objects whose components use them.
    std::vector<std::unique_ptr<RuntimeFacility>> facilities_;
    TimeState time_;
    SceneManager scenes_;
    RoutineScheduler routines_;
    std::vector<std::unique_ptr<GameObject>> objects_;
    std::vector<Component*> pendingStarts_;
    std::vector<Component*> startingNow_;
    StepList frameList_;
    StepList lateFrameList_;
    StepList physicsList_;
    std::vector<GameObject*> pendingObjectDestroys_;
    std::vector<Component*> pendingComponentDestroys_;
    std::vector<IRuntimeSystem*> systems_;
    std::vector<GameObject*> buildingObjects_;
    ComponentLists lists_;
    std::uint64_t lastCreationOrder_ = 0;
    int buildingScene_ = NoScene;
    double physicsClock_ = 0.0;
    bool hasDestroyedObjects_ = false;
    bool booted_ = false;
    std::atomic<bool> paused_{false};
    bool shutDown_ = false;
    bool quitRequested_ = false;
    std::atomic<std::uint64_t> completedFrames_{0};
    Runtime* previous_ = nullptr;
};

}  // namespace shoal::engine
