#pragma once

#include <atomic>
#include <deque>
#include <functional>
#include <future>
#include <memory>
#include <mutex>

#include "engine/core/Component.h"
#include "sdk/core/IThreadingService.h"

namespace shoal::sdk {

// Hands work from other threads (vendor callbacks, native senders) to the main thread, and lets
// any code start a timed routine without owning a component.
class CorvaneMainThreadDispatcher final : public engine::Component, public IThreadingService {
    SHOAL_COMPONENT(CorvaneMainThreadDispatcher)

  public:
    static constexpr const char* ObjectName = "Corvane-MainThreadDispatcher";

    CorvaneMainThreadDispatcher() = default;
    // The queue belongs to one live dispatcher; a copy starts with an empty one.
    CorvaneMainThreadDispatcher(const CorvaneMainThreadDispatcher& other) : Component(other) {}

    // The live dispatcher, if one exists; readable from any thread.
    static CorvaneMainThreadDispatcher* Current() { return CurrentSlot().load(); }
    static std::atomic<CorvaneMainThreadDispatcher*>& CurrentSlot();
    // No dispatcher lives any more; posts from now on are dropped.
    static void ClearCurrent();
    // Hands `action` to the live dispatcher from any thread; false (and dropped) when none lives,
    // as at the end of the process.
    static bool Post(std::function<void()> action);

    void ExecuteOnMainThread(std::function<void()> action, float delay = 0.0f) override;
    void ExecuteOnMainThread(engine::Routine routine) override;
    // The future completes once the action has run, or holds what the action threw.
    std::future<void> ExecuteOnMainThreadAsync(std::function<void()> action, float delay = 0.0f);

  protected:
    void OnCreated() override;
    void OnFrame() override;
    void OnDestroyed() override;

  private:
    static engine::Routine DelayRoutine(std::function<void()> action, float delay);

    void Enqueue(std::function<void()> action);

    // A plain locked queue: the lock-free one relies on fences that the thread sanitizer cannot
    // follow, and a few actions per frame never contend. One lock serves every dispatcher's queue
    // and the live one's slot, so a post from another thread never reaches a dispatcher that is
    // going away: it either finishes before the slot is cleared or finds it empty.
    static std::mutex& QueueMutex();
    std::deque<std::function<void()>> executionQueue;
};

}  // namespace shoal::sdk
