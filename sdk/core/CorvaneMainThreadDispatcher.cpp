/*
 * Queues actions under one mutex and runs them on the main thread in OnFrame, in the order they
 * were queued. The static Post finds its target through the atomic slot, while the member
 * functions queue on their own dispatcher. Delayed work is queued first and starts its routine
 * from the queue, so StartRoutine is called on the main thread.
 */
#include "sdk/core/CorvaneMainThreadDispatcher.h"

#include <utility>

#include "engine/core/Runtime.h"

namespace shoal::sdk {

std::atomic<CorvaneMainThreadDispatcher*>& CorvaneMainThreadDispatcher::CurrentSlot() {
    static std::atomic<CorvaneMainThreadDispatcher*> current{nullptr};
    return current;
}

std::mutex& CorvaneMainThreadDispatcher::QueueMutex() {
    static std::mutex mutex;
    return mutex;
}

void CorvaneMainThreadDispatcher::ClearCurrent() {
    std::lock_guard lock(QueueMutex());
    CurrentSlot().store(nullptr);
}

bool CorvaneMainThreadDispatcher::Post(std::function<void()> action) {
    std::lock_guard lock(QueueMutex());
    // Read under the lock, so the dispatcher cannot pass OnDestroyed between this check and the
    // push.
    CorvaneMainThreadDispatcher* current = Current();
    if (current == nullptr) {
        return false;
    }
    current->executionQueue.push_back(std::move(action));
    return true;
}

void CorvaneMainThreadDispatcher::OnCreated() {
    runtime().DontDestroyOnLoad(gameObject());
}

void CorvaneMainThreadDispatcher::OnDestroyed() {
    std::lock_guard lock(QueueMutex());
    // The exchange clears the slot only if it still names this dispatcher, so a newer one is left
    // in place. It overwrites its first argument on failure, hence the local copy.
    CorvaneMainThreadDispatcher* self = this;
    CurrentSlot().compare_exchange_strong(self, nullptr);
}

void CorvaneMainThreadDispatcher::OnFrame() {
    // Actions queued while draining, from here or from other threads, run in this same frame.
    while (true) {
        std::function<void()> action;
        {
            std::lock_guard lock(QueueMutex());
            if (executionQueue.empty()) {
                return;
            }
            // The action leaves the queue before it runs, so one that throws is not run again.
            action = std::move(executionQueue.front());
            executionQueue.pop_front();
        }
        // Called with the lock released: the mutex is not recursive, and an action that queues
        // another would otherwise deadlock.
        action();
    }
}

void CorvaneMainThreadDispatcher::ExecuteOnMainThread(std::function<void()> action, float delay) {
    // Most actions have no delay; they run straight from the queue, without a routine each.
    if (delay <= 0.0f) {
        Enqueue(std::move(action));
        return;
    }
    Enqueue([this, action = std::move(action), delay]() mutable {
        StartRoutine(DelayRoutine(std::move(action), delay));
    });
}

void CorvaneMainThreadDispatcher::ExecuteOnMainThread(engine::Routine routine) {
    // std::function needs a copyable target; the routine itself is move-only.
    auto pending = std::make_shared<engine::Routine>(std::move(routine));
    Enqueue([this, pending] { StartRoutine(std::move(*pending)); });
}

std::future<void> CorvaneMainThreadDispatcher::ExecuteOnMainThreadAsync(
    std::function<void()> action, float delay) {
    auto completion = std::make_shared<std::promise<void>>();
    std::future<void> task = completion->get_future();
    auto run = [action = std::move(action), completion] {
        // An exception goes into the future instead of escaping into the frame loop.
        try {
            action();
            completion->set_value();
        } catch (...) {
            completion->set_exception(std::current_exception());
        }
    };
    // A zero delay also goes through DelayRoutine, which then skips its wait.
    Enqueue([this, run = std::move(run), delay]() mutable {
        StartRoutine(DelayRoutine(std::move(run), delay));
    });
    return task;
}

void CorvaneMainThreadDispatcher::Enqueue(std::function<void()> action) {
    std::lock_guard lock(QueueMutex());
    executionQueue.push_back(std::move(action));
}

engine::Routine CorvaneMainThreadDispatcher::DelayRoutine(std::function<void()> action,
                                                          float delay) {
    if (delay > 0.0f) {
        // Measured in real time, not game time.
        co_await engine::WaitRealSeconds{delay};
    }
    action();
}

}  // namespace shoal::sdk
