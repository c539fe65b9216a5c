#pragma once

#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <mutex>
#include <utility>

#include "engine/core/Component.h"

namespace shoal::vendors {

// How the ad SDKs' stand-ins answer: on the main thread, once the delay has passed in the
// engine's real time, from an executor object of their own in the running scene (as the real
// SDKs' engine plugins do). Counting in engine time keeps a run with a fixed frame time
// repeatable; tasks due at the same moment run in the order they were posted.
class MainThreadCallbacks {
  public:
    MainThreadCallbacks();
    ~MainThreadCallbacks();
    MainThreadCallbacks(const MainThreadCallbacks&) = delete;
    MainThreadCallbacks& operator=(const MainThreadCallbacks&) = delete;

    // Main thread. Without a running engine the task waits until one runs.
    void Post(std::function<void()> task, double delaySeconds = 0.0);
    // Drops every task still waiting.
    void Cancel();
    std::size_t Waiting() const;

    struct Queue {
        mutable std::mutex mutex;
        std::map<std::pair<double, std::uint64_t>, std::function<void()>> tasks;
        std::uint64_t nextSequence = 0;
        // Runs the tasks due by `now`; those they post for now run too.
        void RunDue(double now);
    };

  private:
    void EnsureExecutor();

    std::shared_ptr<Queue> _queue = std::make_shared<Queue>();
};

// The object in the scene that runs the due tasks every frame.
class MainThreadCallbackExecutor final : public engine::Component {
    SHOAL_COMPONENT(MainThreadCallbackExecutor)
  public:
    std::weak_ptr<MainThreadCallbacks::Queue> queue;

  protected:
    void OnFrame() override;
};

}  // namespace shoal::vendors
