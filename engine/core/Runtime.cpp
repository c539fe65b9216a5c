/*
 * Owns the game objects and advances them frame by frame. Step moves the clocks, starts new
 * components, runs the physics steps that are due, then the frame step, timed routines, scheduled
 * tasks and late frame step, and last carries out the queued destruction and scene loading.
 * Enabled components sit in step lists and remember their slot in each; leaving a list blanks the
 * slot, and Compact closes the gaps at the end of the frame. Clones and scenes are built
 * completely before their objects become active.
 */
#include "engine/core/Runtime.h"

#include <algorithm>
#include <cmath>
#include <stdexcept>

#include "engine/core/LoadHooks.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "platform/Platform.h"

namespace shoal::engine {
namespace {

Runtime*& CurrentRuntime() {
    static Runtime* current = nullptr;
    return current;
}

}  // namespace

Runtime::Runtime(RuntimeSettings settings) : settings_(settings), scenes_(*this), routines_(time_) {
    time_.fixedDeltaTime = settings.fixedDeltaTime;
    time_.maximumDeltaTime = settings.maximumDeltaTime;
    Random::InitState(settings.seed);
    // Runtimes can nest: each remembers the one before it and restores it when destroyed, so they
    // must be destroyed in the reverse order of their creation.
    previous_ = CurrentRuntime();
    CurrentRuntime() = this;
}

Runtime::~Runtime() {
    // Runs before the previous runtime is restored, so that quit and destroy callbacks still get
    // this one from Current.
    Shutdown();
    CurrentRuntime() = previous_;
}

Runtime& Runtime::Current() {
    if (CurrentRuntime() == nullptr) {
        throw std::logic_error("no runtime is running");
    }
    return *CurrentRuntime();
}

bool Runtime::HasCurrent() {
    return CurrentRuntime() != nullptr;
}

std::size_t Runtime::NextFacilitySlot() {
    // Shared by all runtimes of the process and never reset, so no slot is handed out twice,
    // whichever thread asks.
    static std::atomic<std::size_t> next{0};
    return next.fetch_add(1);
}

void Runtime::SetTimeScale(float scale) {
    // Negative scales become zero, so game time can stand still but not run backwards. Real time
    // goes on at zero.
    time_.timeScale = std::max(0.0f, scale);
}

void Runtime::Boot() {
    if (booted_) {
        return;
    }
    // Set before the hooks run, so a hook that leads back to Boot does not start the sequence
    // again.
    booted_ = true;
    LoadHooks::Run(LoadPhase::SubsystemRegistration);
    LoadHooks::Run(LoadPhase::AfterAssembliesLoaded);
    LoadHooks::Run(LoadPhase::BeforeSplashScreen);
    LoadHooks::Run(LoadPhase::BeforeSceneLoad);
    if (scenes_.sceneCountInBuildSettings() > 0) {
        scenes_.LoadNow(0);
    }
    LoadHooks::Run(LoadPhase::AfterSceneLoad);
}

void Runtime::Step(float unscaledSeconds) {
    if (!booted_) {
        Boot();
    }
    unscaledSeconds = std::max(0.0f, unscaledSeconds);
    ++time_.frameCount;
    time_.unscaledDeltaTime = unscaledSeconds;
    time_.unscaledTime += unscaledSeconds;
    time_.realtimeSinceStartup += unscaledSeconds;
    // The cap applies to the real time, before scaling. With a maximum of 0.1 and a scale of 2, a
    // hitch of 0.5 seconds adds 0.5 to real time but 0.2 to game time, which also limits how many
    // physics steps the frame has to catch up on.
    float gameDelta = std::min(unscaledSeconds, time_.maximumDeltaTime) * time_.timeScale;
    time_.time += gameDelta;

    RunPendingStarts();
    RunPhysicsSteps();
    // The physics steps leave their fixed step in deltaTime, so the frame's own value is put back
    // before any frame code reads it. The second pass of starts then covers components enabled
    // during physics, which would otherwise miss this frame's step.
    time_.deltaTime = gameDelta;
    RunPendingStarts();
    RunStep(frameList_, &Component::OnFrame, "frame step");
    routines_.TickFrame();
    RunScheduledTasks();
    // Walked by index because a system's callback may add another system and make the vector
    // reallocate.
    for (std::size_t i = 0; i < systems_.size(); ++i) {
        systems_[i]->AfterFrame();
    }
    RunStep(lateFrameList_, &Component::OnLateFrame, "late frame step");
    for (std::size_t i = 0; i < systems_.size(); ++i) {
        systems_[i]->AfterLateFrame();
    }
    // Destruction waits until every step of the frame has run, so pointers held in the step lists
    // stay valid while the lists are walked. The lists are compacted last because destruction and
    // scene changes leave new holes in them.
    DestroyPending();
    scenes_.LoadPendingScene();
    Compact(frameList_, &Component::frameSlot_);
    Compact(lateFrameList_, &Component::lateFrameSlot_);
    Compact(physicsList_, &Component::physicsSlot_);
    completedFrames_.fetch_add(1);
}

// Later work and outside answers enter the main thread here, beside the timed routines.
void Runtime::RunScheduledTasks() {
    if (!platform::Platform::HasScheduler()) {
        return;
    }
    // Due times are measured in real time, so neither the time scale nor the cap on a frame's game
    // time delays scheduled tasks.
    platform::Platform::Scheduler().RunDue(std::chrono::duration_cast<platform::SchedulerTime>(
        std::chrono::duration<double>(time_.realtimeSinceStartup)));
}

void Runtime::RunPhysicsSteps() {
    const double step = time_.fixedDeltaTime;
    // Counting steps instead of summing them keeps the physics clock from drifting.
    auto stepsDue = static_cast<std::uint64_t>(std::floor(time_.time / step + 1e-6));
    // The clock is a whole multiple of the step, so rounding recovers the exact count. If the
    // fixed step is changed between frames, the count is worked out anew from the clock.
    auto stepsDone = static_cast<std::uint64_t>(std::llround(physicsClock_ / step));
    for (; stepsDone < stepsDue; ++stepsDone) {
        physicsClock_ = static_cast<double>(stepsDone + 1) * step;
        time_.fixedTime = physicsClock_;
        time_.deltaTime = time_.fixedDeltaTime;
        time_.inPhysicsStep = true;
        RunPendingStarts();
        RunStep(physicsList_, &Component::OnPhysicsStep, "physics step");
        routines_.TickPhysicsStep();
        for (std::size_t i = 0; i < systems_.size(); ++i) {
            systems_[i]->AfterPhysicsStep();
        }
        time_.inPhysicsStep = false;
    }
}

// Calls OnStarted once per component. A component disabled before its turn is passed over and
// queued again when it is next enabled. The limit of 64 rounds keeps components that go on
// enabling new ones from holding the frame forever; what is left stays queued for the next call.
void Runtime::RunPendingStarts() {
    // Starting may enable further components; they start in the same pass.
    for (int round = 0; round < 64 && !pendingStarts_.empty(); ++round) {
        // The two buffers trade places, so enlisting between frames reuses their storage.
        std::vector<Component*>& starting = startingNow_;
        starting.clear();
        starting.swap(pendingStarts_);
        // The slots point into pendingStarts_, which is now the other buffer. Unless they are
        // cleared first, a component disabled by another's OnStarted would blank a wrong entry
        // there or reach past its end.
        for (Component* component : starting) {
            if (component != nullptr) {
                component->pendingStartSlot_ = -1;
            }
        }
        for (Component* component : starting) {
            if (component != nullptr && component->live_ && !component->started_) {
                // Set before the call, so a start that throws is not tried again.
                component->started_ = true;
                Log::ReportingExceptions([component] { component->OnStarted(); },
                                         [component] { return PlaceOf(*component, "start"); });
            }
        }
    }
}

std::string Runtime::PlaceOf(const Component& component, std::string_view step) {
    // Reads like "in the frame step of Turtle on 'Player'".
    return "in the " + std::string(step) + " of " + std::string(component.TypeName()) + " on '" +
           component.gameObject().name() + "'";
}

// A component that leaves during the walk has its entry set to null and is skipped, while the
// entries behind it keep their places. This holds only as long as Compact does not run inside a
// step.
void Runtime::RunStep(StepList& list, void (Component::*step)(), std::string_view stepName) {
    // Members enlisted during the step wait for the next frame, after their start.
    std::size_t count = list.members.size();
    for (std::size_t i = 0; i < count; ++i) {
        Component* component = list.members[i];
        if (component != nullptr && component->live_ && component->started_) {
            Log::ReportingExceptions(
                [component, step] { (component->*step)(); },
                [component, stepName] { return PlaceOf(*component, stepName); });
        }
    }
}

// A component must be delisted before it is enlisted again: AddTo overwrites the slot, so a second
// entry would leave the first one with nothing pointing to it. Only the lists for steps the
// component takes are joined, and a component that has started before is not queued for another
// start.
void Runtime::Enlist(Component& component) {
    component.live_ = true;
    StepCalls steps = component.TakenSteps();
    if (steps.frame) {
        AddTo(frameList_, component, component.frameSlot_);
    }
    if (steps.lateFrame) {
        AddTo(lateFrameList_, component, component.lateFrameSlot_);
    }
    if (steps.physicsStep) {
        AddTo(physicsList_, component, component.physicsSlot_);
    }
    if (!component.started_ && component.pendingStartSlot_ < 0) {
        component.pendingStartSlot_ = static_cast<int>(pendingStarts_.size());
        pendingStarts_.push_back(&component);
    }
}

void Runtime::Delist(Component& component) {
    component.live_ = false;
    RemoveFrom(frameList_, component.frameSlot_);
    RemoveFrom(lateFrameList_, component.lateFrameSlot_);
    RemoveFrom(physicsList_, component.physicsSlot_);
    // Cleared in place rather than erased: a school of never-started objects torn down at once
    // would otherwise search the list once per component.
    if (component.pendingStartSlot_ >= 0) {
        pendingStarts_[static_cast<std::size_t>(component.pendingStartSlot_)] = nullptr;
        component.pendingStartSlot_ = -1;
    }
}

// The slot is the component's index in this list, which lets RemoveFrom find the entry without a
// search. A value of -1 means it is not listed.
void Runtime::AddTo(StepList& list, Component& component, int& slot) {
    slot = static_cast<int>(list.members.size());
    list.members.push_back(&component);
}

void Runtime::RemoveFrom(StepList& list, int& slot) {
    if (slot >= 0) {
        list.members[static_cast<std::size_t>(slot)] = nullptr;
        list.hasHoles = true;
        slot = -1;
    }
}

void Runtime::Compact(StepList& list, int Component::*slot) {
    if (!list.hasHoles) {
        return;
    }
    // Keeps the order of the remaining members, and so the order of their calls. From A, null, C
    // the list becomes A, C, and C's slot changes from 2 to 1; without the renumbering, RemoveFrom
    // would blank the wrong entry.
    std::erase(list.members, nullptr);
    for (std::size_t i = 0; i < list.members.size(); ++i) {
        list.members[i]->*slot = static_cast<int>(i);
    }
    list.hasHoles = false;
}

std::vector<Component*> Runtime::LiveComponents() const {
    // A snapshot: the steps called on them may create or destroy objects.
    std::vector<Component*> live;
    for (const auto& object : objects_) {
        for (const auto& component : object->components_) {
            if (component->live_) {
                live.push_back(component.get());
            }
        }
    }
    return live;
}

// Records the flag and informs components first, then listeners of the event. Step does not
// consult the flag, so clocks go on for as long as the caller keeps stepping.
void Runtime::SetPaused(bool paused) {
    paused_ = paused;
    for (Component* component : LiveComponents()) {
        component->OnApplicationPause(paused);
    }
    OnPauseChanged.Raise(paused);
}

void Runtime::SetFocused(bool focused) {
    for (Component* component : LiveComponents()) {
        component->OnApplicationFocus(focused);
    }
}

void Runtime::Shutdown() {
    if (shutDown_) {
        return;
    }
    // Set first, so the call from the destructor, or one from a quit callback, does nothing
    // further.
    shutDown_ = true;
    if (booted_) {
        for (Component* component : LiveComponents()) {
            component->OnApplicationQuit();
        }
        OnQuitting.Raise();
    }
    // Collected before anything is destroyed, because destroy callbacks may add objects to the
    // list. The pointers stay good through the loop: DestroyNow marks objects, and DestroyPending
    // frees them.
    std::vector<GameObject*> roots;
    for (const auto& object : objects_) {
        if (object->transform_.parent() == nullptr) {
            roots.push_back(object.get());
        }
    }
    for (GameObject* root : roots) {
        DestroyNow(*root);
    }
    DestroyPending();
    routines_.StopAll();
    objects_.clear();
}

// Creates and links the object without activating it; that is left to the caller. During a scene
// build the object belongs to the scene being built and is held back until EndSceneBuild,
// otherwise it joins the active scene.
GameObject& Runtime::NewObject(std::string name, Transform* parent, bool isTemplate) {
    int scene = buildingScene_ != NoScene ? buildingScene_ : scenes_.activeScene().handle;
    objects_.push_back(std::make_unique<GameObject>(*this, std::move(name), scene, isTemplate));
    GameObject& object = *objects_.back();
    object.creationOrder_ = NextCreationOrder();
    if (buildingScene_ != NoScene) {
        object.awaitingCreation_ = true;
        buildingObjects_.push_back(&object);
    }
    if (parent != nullptr) {
        object.transform_.parent_ = parent;
        parent->children_.push_back(&object.transform_);
        // A new parent changes where the object stands in the world even though its local pose is
        // the same.
        object.transform_.MarkMoved();
    }
    return object;
}

GameObject& Runtime::CreateObject(std::string name, Transform* parent) {
    GameObject& object = NewObject(std::move(name), parent, false);
    object.RefreshActive();
    return object;
}

// Leaves out the RefreshActive that CreateObject makes, so a template is not activated here.
GameObject& Runtime::CreateTemplate(std::string name, Transform* parent) {
    return NewObject(std::move(name), parent, true);
}

// Copies the object, its components and its children recursively, noting each pair in the map.
// References between components still point at the originals until CloneHierarchy remaps them. The
// returned reference survives the growth of objects_, since each object has its own allocation.
GameObject& Runtime::CloneObject(const GameObject& original, Transform* parent, CloneMap& map) {
    GameObject& copy = NewObject(original.name_, parent, false);
    // Held back until the whole copy exists and its references point into it.
    copy.awaitingCreation_ = true;
    copy.layer_ = original.layer_;
    copy.tag_ = original.tag_;
    copy.activeSelf_ = original.activeSelf_;
    copy.transform_.SetLocalPosition(original.transform_.localPosition_);
    copy.transform_.SetLocalRotation(original.transform_.localRotation_);
    copy.transform_.SetLocalScale(original.transform_.localScale_);
    map.AddObject(original, copy);
    for (const auto& component : original.components_) {
        if (component->destroyed_) {
            continue;
        }
        std::unique_ptr<Component> cloned = component->CloneComponent();
        cloned->owner_ = &copy;
        cloned->creationOrder_ = NextCreationOrder();
        map.AddComponent(*component, *cloned);
        copy.components_.push_back(std::move(cloned));
    }
    for (Transform* child : original.transform_.children()) {
        CloneObject(child->gameObject(), &copy.transform_, map);
    }
    return copy;
}

GameObject& Runtime::CloneHierarchy(const GameObject& original, Vector3 position,
                                    Quaternion rotation, Transform* parent, CloneMap& map) {
    GameObject& copy = CloneObject(original, parent, map);
    copy.transform_.SetPositionAndRotation(position, rotation);
    // A second pass, because a component may refer to an object or component that is copied after
    // it; the map is complete only once the whole hierarchy has been cloned.
    std::vector<GameObject*> stack{&copy};
    while (!stack.empty()) {
        GameObject* object = stack.back();
        stack.pop_back();
        for (const auto& component : object->components_) {
            component->RemapReferences(map);
        }
        for (Transform* child : object->transform_.children()) {
            stack.push_back(&child->gameObject());
        }
    }
    return copy;
}

void Runtime::CreateClone(GameObject& copy) {
    if (buildingScene_ != NoScene) {
        return;  // created with the rest of the scene
    }
    std::vector<GameObject*> stack{&copy};
    while (!stack.empty()) {
        GameObject* object = stack.back();
        stack.pop_back();
        // The mark is cleared on the whole hierarchy before the refresh from the root, so no
        // descendant is still held back when activation begins.
        object->awaitingCreation_ = false;
        for (Transform* child : object->transform_.children()) {
            stack.push_back(&child->gameObject());
        }
    }
    copy.RefreshActive();
}

GameObject& Runtime::Instantiate(const GameObject& original, Vector3 position, Quaternion rotation,
                                 Transform* parent) {
    CloneMap map;
    GameObject& copy = CloneHierarchy(original, position, rotation, parent, map);
    CreateClone(copy);
    return copy;
}

GameObject& Runtime::Instantiate(const GameObject& original, Transform* parent) {
    CloneMap map;
    Vector3 localPosition = original.transform_.localPosition_;
    Quaternion localRotation = original.transform_.localRotation_;
    GameObject& copy = CloneHierarchy(original, localPosition, localRotation, parent, map);
    // Sets the original's local pose again relative to the parent, before the copy is activated,
    // so the first callbacks already see the final placement.
    copy.transform_.SetLocalPosition(localPosition);
    copy.transform_.SetLocalRotation(localRotation);
    CreateClone(copy);
    return copy;
}

// Queues the object for the end of the frame. It may be queued twice before then; DestroyNow
// ignores the second entry.
void Runtime::Destroy(GameObject& object) {
    if (!object.destroyed_) {
        pendingObjectDestroys_.push_back(&object);
    }
}

void Runtime::Destroy(Component& component) {
    if (!component.destroyed_) {
        pendingComponentDestroys_.push_back(&component);
    }
}

// Marks the root of the hierarchy, because UnloadScene looks at roots alone; the whole tree
// survives, including the object's parents and siblings.
void Runtime::DontDestroyOnLoad(GameObject& object) {
    GameObject* root = &object;
    while (root->transform_.parent() != nullptr) {
        root = &root->transform_.parent()->gameObject();
    }
    root->sceneHandle_ = PersistentScene;
}

// Searches in creation order and returns the first match, or null. Inactive objects are not found,
// and the cost grows with the number of objects.
GameObject* Runtime::Find(std::string_view name) const {
    for (const auto& object : objects_) {
        if (object->activeInHierarchy() && object->name() == name) {
            return object.get();
        }
    }
    return nullptr;
}

// Adding a system twice has no effect, so it is called once per phase. The runtime keeps a bare
// pointer, so a system must be removed before it is destroyed.
void Runtime::AddSystem(IRuntimeSystem& system) {
    if (std::find(systems_.begin(), systems_.end(), &system) == systems_.end()) {
        systems_.push_back(&system);
    }
}

void Runtime::RemoveSystem(IRuntimeSystem& system) {
    std::erase(systems_, &system);
}

void Runtime::DestroyPending() {
    // Destroy callbacks may queue more destruction, so this repeats until both queues are empty.
    // Swapping each queue out first lets callbacks append without disturbing the vector being
    // walked.
    while (!pendingComponentDestroys_.empty() || !pendingObjectDestroys_.empty()) {
        std::vector<Component*> components;
        components.swap(pendingComponentDestroys_);
        for (Component* component : components) {
            DestroyComponentNow(*component);
        }
        std::vector<GameObject*> objects;
        objects.swap(pendingObjectDestroys_);
        for (GameObject* object : objects) {
            DestroyNow(*object);
        }
    }
    if (hasDestroyedObjects_) {
        // Destroyed objects are freed only after the loop, since queued pointers may still refer
        // to them until then.
        std::erase_if(objects_, [](const auto& object) { return object->destroyed_; });
        hasDestroyedObjects_ = false;
    }
}

void Runtime::DestroyNow(GameObject& root) {
    if (root.destroyed_) {
        return;
    }
    std::vector<GameObject*> hierarchy{&root};
    // The vector grows while it is walked by index, which gathers every level of children, parents
    // before their children.
    for (std::size_t i = 0; i < hierarchy.size(); ++i) {
        for (Transform* child : hierarchy[i]->transform_.children()) {
            hierarchy.push_back(&child->gameObject());
        }
    }
    // The whole hierarchy is marked before any callback runs, so a Destroy call on one of its
    // objects from inside a callback is ignored.
    for (GameObject* object : hierarchy) {
        object->destroyed_ = true;
    }
    hasDestroyedObjects_ = true;
    root.transform_.DetachFromParent();
    root.RefreshActive();
    for (GameObject* object : hierarchy) {
        for (std::size_t i = 0; i < object->components_.size(); ++i) {
            Component& component = *object->components_[i];
            if (component.destroyed_) {
                continue;
            }
            component.destroyed_ = true;
            // Routines end before OnDestroyed, so none of them can resume on a component that has
            // been torn down. A component that was not created gets no OnDestroyed either.
            routines_.StopOwnedBy(component);
            if (component.created_) {
                component.OnDestroyed();
            }
        }
    }
}

void Runtime::DestroyComponentNow(Component& component) {
    if (component.destroyed_) {
        return;
    }
    lists_.Leave(component);
    if (component.live_) {
        Delist(component);
        component.OnDisabled();
    }
    component.destroyed_ = true;
    routines_.StopOwnedBy(component);
    if (component.created_) {
        component.OnDestroyed();
    }
    auto& owned = component.owner_->components_;
    // Frees the component, so it must stay last; the reference passed in is invalid from here on.
    std::erase_if(owned, [&](const auto& c) { return c.get() == &component; });
}

// Destroys every root hierarchy except those marked persistent, and frees the objects before
// returning. Pointers to them, including those in a list being walked, are invalid afterwards.
void Runtime::UnloadScene() {
    std::vector<GameObject*> roots;
    for (const auto& object : objects_) {
        if (object->transform_.parent() == nullptr && object->sceneHandle_ != PersistentScene) {
            roots.push_back(object.get());
        }
    }
    for (GameObject* root : roots) {
        DestroyNow(*root);
    }
    DestroyPending();
}

void Runtime::BeginSceneBuild(int handle) {
    buildingScene_ = handle;
}

void Runtime::EndSceneBuild() {
    std::vector<GameObject*> built;
    // The list and the scene handle are reset before activation, so objects created by the
    // callbacks below are treated as ordinary ones and not added to the finished build.
    built.swap(buildingObjects_);
    buildingScene_ = NoScene;
    // All marks are cleared before the first refresh, so no object is still held back when the
    // first callbacks run. The check in the second loop covers objects that an earlier one's
    // callbacks have destroyed.
    for (GameObject* object : built) {
        object->awaitingCreation_ = false;
    }
    for (GameObject* object : built) {
        if (!object->destroyed_) {
            object->RefreshActive();
        }
    }
}

}  // namespace shoal::engine
