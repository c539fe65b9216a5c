#pragma once

#include <coroutine>
#include <cstdint>
#include <exception>
#include <functional>
#include <memory>
#include <optional>
#include <type_traits>
#include <utility>
#include <vector>

#include "engine/core/BlockPool.h"

namespace shoal::engine {

class Component;
class Routine;
struct TimeState;

template <class T>
inline constexpr bool IsRoutine = std::is_same_v<std::remove_cvref_t<T>, Routine>;

// What a suspended routine waits for. Shared by the routine's frame, its handle and the scheduler.
struct RoutineState {
    enum class Wait { None, NextFrame, GameTime, RealTime, Condition, Routine, PhysicsStep };

    std::coroutine_handle<> handle;
    Component* owner = nullptr;
    Wait wait = Wait::None;
    double until = 0.0;
    // The game time at which the routine's current run was due: the end of the game-time wait
    // that resumed it (possibly that of a routine it waited for, or of the routine that started
    // it). The next game-time wait counts from there rather than from the frame that noticed, so
    // a chain of waits keeps to game time however long it runs: frames end a wait a little late,
    // and that lateness must not add up.
    std::optional<double> dueTime;
    std::function<bool()> condition;
    std::shared_ptr<RoutineState> waitingOn;
    std::uint64_t suspendedFrame = 0;
    std::exception_ptr exception;
    bool running = false;
    bool done = false;
    bool stopRequested = false;
};

// A handle to a started routine: ask whether it has ended, or stop it. A default handle refers to
// no routine and reads as ended.
class RoutineHandle {
  public:
    RoutineHandle() = default;
    explicit RoutineHandle(std::shared_ptr<RoutineState> state) : state_(std::move(state)) {}

    bool IsDone() const { return !state_ || state_->done; }
    void Stop();
    bool IsValid() const { return state_ != nullptr; }
    const std::shared_ptr<RoutineState>& state() const { return state_; }

    // co_await handle waits until that routine ends.
    bool await_ready() const noexcept { return IsDone(); }
    void await_suspend(std::coroutine_handle<>) const;
    void await_resume() const noexcept {}

  private:
    std::shared_ptr<RoutineState> state_;
};

// The return type of a timed routine. A routine does nothing until a component starts it; it then
// runs at once up to its first wait, and continues once per frame after the component's frame
// step whenever what it waits for has come.
class Routine {
  public:
    struct promise_type {
        std::shared_ptr<RoutineState> state =
            std::allocate_shared<RoutineState>(BlockAllocator<RoutineState>());

        // Routines start many times a minute (every catch starts two); their frames reuse memory.
        static void* operator new(std::size_t size) { return BlockPool::Allocate(size); }
        static void operator delete(void* frame, std::size_t size) noexcept {
            BlockPool::Free(frame, size);
        }

        Routine get_return_object() {
            state->handle = std::coroutine_handle<promise_type>::from_promise(*this);
            return Routine(state);
        }
        std::suspend_always initial_suspend() noexcept { return {}; }
        std::suspend_always final_suspend() noexcept { return {}; }
        void return_void() noexcept {}
        void unhandled_exception() noexcept { state->exception = std::current_exception(); }

        // GCC 12 destroys the temporaries of a co_await expression twice, which frees whatever
        // such a temporary owns twice (a lambda capturing a shared_ptr, a routine handle). So a
        // temporary may be awaited only when its destruction does nothing; anything else is
        // named first: `auto done = WaitUntil{...}; co_await done;`. A nested Routine is the
        // exception: awaiting it empties it, so its second destruction finds nothing to free.
        template <class Awaitable>
        Awaitable&& await_transform(Awaitable&& awaitable) noexcept {
            static_assert(std::is_lvalue_reference_v<Awaitable> || IsRoutine<Awaitable> ||
                              std::is_trivially_destructible_v<std::remove_cvref_t<Awaitable>>,
                          "name this wait before awaiting it: GCC 12 destroys a co_await "
                          "temporary twice");
            return std::forward<Awaitable>(awaitable);
        }
    };

    Routine(Routine&& other) noexcept : state_(std::exchange(other.state_, nullptr)) {}
    Routine& operator=(Routine&&) = delete;
    Routine(const Routine&) = delete;
    ~Routine();

    // co_await SubRoutine() starts it under the same component and waits for its end.
    bool await_ready() const noexcept { return false; }
    bool await_suspend(std::coroutine_handle<>);
    void await_resume() const noexcept {}

  private:
    friend class RoutineScheduler;
    explicit Routine(std::shared_ptr<RoutineState> state) : state_(std::move(state)) {}
    std::shared_ptr<RoutineState> Release() { return std::exchange(state_, nullptr); }

    std::shared_ptr<RoutineState> state_;
};

// Waits: co_await one of these inside a routine.
struct NextFrame {
    bool await_ready() const noexcept { return false; }
    void await_suspend(std::coroutine_handle<>) const;
    void await_resume() const noexcept {}
};

// Seconds of game time (scaled by the time scale).
struct WaitSeconds {
    double seconds;
    bool await_ready() const noexcept { return false; }
    void await_suspend(std::coroutine_handle<>) const;
    void await_resume() const noexcept {}
};

// Seconds of real time, unaffected by the time scale and by pauses of game time.
struct WaitRealSeconds {
    double seconds;
    bool await_ready() const noexcept { return false; }
    void await_suspend(std::coroutine_handle<>) const;
    void await_resume() const noexcept {}
};

// Hands a condition to the routine being suspended.
void SuspendUntil(std::function<bool()> condition);

// Tested once per frame from the next frame on. The condition is kept as its own type until the
// routine suspends, so a wait on a lambda that owns nothing can be awaited in place.
template <class Condition>
struct WaitUntil {
    Condition condition;
    bool await_ready() const noexcept { return false; }
    void await_suspend(std::coroutine_handle<>) { SuspendUntil(std::move(condition)); }
    void await_resume() const noexcept {}
};
template <class Condition>
WaitUntil(Condition) -> WaitUntil<Condition>;

template <class Condition>
struct WaitWhile {
    Condition condition;
    bool await_ready() const noexcept { return false; }
    void await_suspend(std::coroutine_handle<>) {
        SuspendUntil([c = std::move(condition)]() mutable { return !c(); });
    }
    void await_resume() const noexcept {}
};
template <class Condition>
WaitWhile(Condition) -> WaitWhile<Condition>;

// Resumes in the next physics step.
struct WaitPhysicsStep {
    bool await_ready() const noexcept { return false; }
    void await_suspend(std::coroutine_handle<>) const;
    void await_resume() const noexcept {}
};

// Runs the routines of all components of one runtime.
class RoutineScheduler {
  public:
    explicit RoutineScheduler(const TimeState& time) : time_(&time) {}
    RoutineScheduler(const RoutineScheduler&) = delete;
    RoutineScheduler& operator=(const RoutineScheduler&) = delete;
    ~RoutineScheduler();

    RoutineHandle Start(Component& owner, Routine routine);
    // Resumes every routine whose wait is over (frame phase) or that waits for a physics step.
    void TickFrame();
    void TickPhysicsStep();
    void StopOwnedBy(const Component& owner);
    void StopAll();
    std::size_t RunningCount() const;

    // The routine being resumed; the waits above record themselves on it.
    static RoutineState& CurrentRoutine();
    static const TimeState& CurrentTime();

  private:
    void Resume(const std::shared_ptr<RoutineState>& state);
    bool IsReady(const RoutineState& state, bool physicsStep) const;
    void Tick(bool physicsStep);

    std::vector<std::shared_ptr<RoutineState>> routines_;
    const TimeState* time_ = nullptr;
};

}  // namespace shoal::engine
