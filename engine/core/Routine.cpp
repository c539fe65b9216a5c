/*
 * Runs coroutines whose waits are tied to frames, physics steps and the game and real clocks.
 * Start resumes a routine at once; each wait it meets records its kind and end in the shared
 * RoutineState through the thread-local current, and a later Tick compares that record with the
 * time and calls Resume again. Resume sets and restores current, so the waits work only inside it.
 * Ending, failing and stopping a started routine all lead to DestroyFrame, and Tick then drops the
 * finished states.
 */
#include "engine/core/Routine.h"

#include <algorithm>
#include <stdexcept>

#include "engine/core/Component.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"

namespace shoal::engine {
namespace {

struct Resumption {
    RoutineState* state = nullptr;
    const TimeState* time = nullptr;
};

thread_local Resumption current;

void Suspend(RoutineState::Wait wait) {
    RoutineState& state = RoutineScheduler::CurrentRoutine();
    state.wait = wait;
    state.suspendedFrame = RoutineScheduler::CurrentTime().frameCount;
}

// Destroying the frame also drops the promise's reference to the state, so the caller must hold
// another one. Clearing the handle makes a second call harmless, and dropping the condition frees
// what it captured.
void DestroyFrame(RoutineState& state) {
    if (state.handle) {
        state.handle.destroy();
        state.handle = nullptr;
    }
    state.condition = nullptr;
    state.waitingOn.reset();
    state.done = true;
}

}  // namespace

void RoutineHandle::Stop() {
    if (!state_ || state_->done) {
        return;
    }
    // A running coroutine must not be destroyed from within itself, so a routine that stops itself
    // is only marked here; Resume destroys it once it next suspends.
    state_->stopRequested = true;
    if (!state_->running) {
        DestroyFrame(*state_);
    }
}

void RoutineHandle::await_suspend(std::coroutine_handle<>) const {
    Suspend(RoutineState::Wait::Routine);
    RoutineScheduler::CurrentRoutine().waitingOn = state_;
}

Routine::~Routine() {
    // A routine that was never started still owns its frame.
    if (state_ && state_->handle) {
        state_->handle.destroy();
    }
}

// Returning false lets the parent carry on without suspending, which happens when the child ended
// before its first real wait.
bool Routine::await_suspend(std::coroutine_handle<>) {
    RoutineState& parent = RoutineScheduler::CurrentRoutine();
    if (parent.owner == nullptr) {
        throw std::logic_error("a nested routine needs a component to run under");
    }
    RoutineHandle child = parent.owner->StartRoutine(std::move(*this));
    // Starting the child resumed it, which made it the current routine for a while.
    current.state = &parent;
    if (child.IsDone()) {
        return false;
    }
    Suspend(RoutineState::Wait::Routine);
    parent.waitingOn = child.state();
    return true;
}

void NextFrame::await_suspend(std::coroutine_handle<>) const {
    Suspend(RoutineState::Wait::NextFrame);
}

void WaitSeconds::await_suspend(std::coroutine_handle<>) const {
    Suspend(RoutineState::Wait::GameTime);
    RoutineState& routine = RoutineScheduler::CurrentRoutine();
    // Counts from the due time if there is one. A wait due at 10.0 but noticed at 10.016, followed
    // by a wait of 1 second, ends at 11.0 and not at 11.016.
    routine.until = routine.dueTime.value_or(RoutineScheduler::CurrentTime().time) + seconds;
}

void WaitRealSeconds::await_suspend(std::coroutine_handle<>) const {
    Suspend(RoutineState::Wait::RealTime);
    RoutineScheduler::CurrentRoutine().until =
        RoutineScheduler::CurrentTime().realtimeSinceStartup + seconds;
}

void SuspendUntil(std::function<bool()> condition) {
    Suspend(RoutineState::Wait::Condition);
    RoutineScheduler::CurrentRoutine().condition = std::move(condition);
}

void WaitPhysicsStep::await_suspend(std::coroutine_handle<>) const {
    Suspend(RoutineState::Wait::PhysicsStep);
}

RoutineState& RoutineScheduler::CurrentRoutine() {
    if (current.state == nullptr) {
        throw std::logic_error("a routine wait was awaited outside a started routine");
    }
    return *current.state;
}

// Valid only while a routine is being resumed. Suspend calls CurrentRoutine first, so a wait
// outside a routine throws before the time is read.
const TimeState& RoutineScheduler::CurrentTime() {
    return *current.time;
}

RoutineScheduler::~RoutineScheduler() {
    StopAll();
}

RoutineHandle RoutineScheduler::Start(Component& owner, Routine routine) {
    std::shared_ptr<RoutineState> state = routine.Release();
    if (!state || !state->handle) {
        return RoutineHandle();
    }
    state->owner = &owner;
    if (current.state != nullptr) {
        // A routine started by another inherits its due time, so game-time waits in the child stay
        // in line with the parent's.
        state->dueTime = current.state->dueTime;
    }
    routines_.push_back(state);
    Resume(state);
    return RoutineHandle(state);
}

void RoutineScheduler::Resume(const std::shared_ptr<RoutineState>& state) {
    // Resumes nest when a routine starts another one, so the outer routine is kept and put back
    // afterwards.
    Resumption outer = current;
    current = {state.get(), time_};
    // Must run before the wait is cleared below, since the kind of wait decides the due time. A
    // game-time wait passes on its planned end, a finished child passes on its own due time, and a
    // first run keeps what Start gave it. The remaining kinds have no planned game time, so the
    // next game-time wait counts from the current frame.
    switch (state->wait) {
        case RoutineState::Wait::GameTime:
            state->dueTime = state->until;
            break;
        case RoutineState::Wait::Routine:
            state->dueTime = state->waitingOn ? state->waitingOn->dueTime : std::nullopt;
            break;
        case RoutineState::Wait::None:
            break;
        default:
            state->dueTime.reset();
    }
    state->wait = RoutineState::Wait::None;
    state->condition = nullptr;
    state->waitingOn.reset();
    state->running = true;
    state->handle.resume();
    state->running = false;
    current = outer;
    // The coroutine stays suspended at its end, so done() can still be read and the frame has to
    // be destroyed here. An exception is logged and goes no further: a parent waiting for this
    // routine just sees it as done.
    if (state->handle.done() || state->stopRequested) {
        if (state->exception) {
            try {
                std::rethrow_exception(state->exception);
            } catch (const std::exception& error) {
                Log::Exception(error, "in a timed routine");
            } catch (...) {
                Log::Error("a timed routine ended with an unknown exception");
            }
        }
        DestroyFrame(*state);
    }
}

bool RoutineScheduler::IsReady(const RoutineState& state, bool physicsStep) const {
    using Wait = RoutineState::Wait;
    if (state.done || state.running) {
        return false;
    }
    // The frame check below is skipped for physics steps, so a routine can wait for and resume in
    // several steps of the same frame.
    if (physicsStep) {
        return state.wait == Wait::PhysicsStep;
    }
    // Nothing resumes in the frame it suspended in, which is also why a wait of zero seconds
    // lasts one frame.
    if (state.suspendedFrame >= time_->frameCount) {
        return false;
    }
    switch (state.wait) {
        case Wait::None:
        case Wait::NextFrame:
            return true;
        case Wait::GameTime:
            return time_->time >= state.until;
        case Wait::RealTime:
            return time_->realtimeSinceStartup >= state.until;
        case Wait::Condition:
            return !state.condition || state.condition();
        case Wait::Routine:
            return !state.waitingOn || state.waitingOn->done;
        case Wait::PhysicsStep:
            return false;
    }
    return false;
}

void RoutineScheduler::Tick(bool physicsStep) {
    // Routines started during the tick are appended and not visited: they ran up to their first
    // wait already.
    std::size_t count = routines_.size();
    for (std::size_t i = 0; i < count; ++i) {
        // A copy of the pointer, because the resumed routine may start others, and the growing
        // vector would invalidate a reference into it.
        std::shared_ptr<RoutineState> state = routines_[i];
        if (IsReady(*state, physicsStep)) {
            Resume(state);
        }
    }
    // Erasing waits until the walk is over so that the indices hold. A parent stands before a
    // child it started, so when the child ends in a frame tick, the parent resumes in the next
    // one.
    std::erase_if(routines_, [](const auto& state) { return state->done; });
}

void RoutineScheduler::TickFrame() {
    Tick(false);
}
void RoutineScheduler::TickPhysicsStep() {
    Tick(true);
}

// Stopped states stay in the list until the next Tick erases them, so the loop does not change the
// vector itself.
void RoutineScheduler::StopOwnedBy(const Component& owner) {
    for (const auto& state : routines_) {
        if (state->owner == &owner) {
            RoutineHandle(state).Stop();
        }
    }
}

void RoutineScheduler::StopAll() {
    for (const auto& state : routines_) {
        RoutineHandle(state).Stop();
    }
    routines_.clear();
}

std::size_t RoutineScheduler::RunningCount() const {
    // Counts the states rather than taking the list size, since stopped routines remain listed
    // until a tick ends.
    return std::count_if(routines_.begin(), routines_.end(),
                         [](const auto& state) { return !state->done; });
}

}  // namespace shoal::engine
