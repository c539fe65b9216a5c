#pragma once

#include <atomic>
#include <chrono>
#include <memory>
#include <string>

#include "engine/core/TimedTaskQueue.h"
#include "platform/IScheduler.h"

namespace shoal::engine {

// Game time: the clock stands still between frames and moves by the engine's real time at each
// frame (RunDue), or by what a test gives it (AdvanceTo). Every task, a worker's too, runs on the
// thread that advances it, in due order, so a run with a fixed frame time is the same on any
// machine load. A task reads Now() as the moment it fell due, so chained delays add up exactly.
// Waiting passes no game time: nothing may block on an answer that a task would give.
class GameTimeScheduler final : public platform::IScheduler {
  public:
    platform::SchedulerTime Now() const override { return state_->now.load(); }
    platform::TaskId Post(std::function<void()> task,
                          platform::SchedulerTime delay = platform::SchedulerTime::zero()) override;
    void Cancel(platform::TaskId task) override { state_->queue.Cancel(task); }
    std::unique_ptr<platform::IWorker> NewWorker(std::string name) override;
    // Moves by the engine time that passed since the last call; a new runtime's time counts
    // from its start.
    void RunDue(platform::SchedulerTime engineTime) override;

    // Runs, in order, every task due by `now`, each at its own moment, then stands at `now`.
    void AdvanceTo(platform::SchedulerTime now);
    void AdvanceBy(platform::SchedulerTime step) { AdvanceTo(Now() + step); }
    // Runs what is due now and then each later task at its moment, until nothing is left or
    // `limit` is reached; returns false when tasks remain.
    bool RunUntilIdle(platform::SchedulerTime limit);
    bool Idle() const { return state_->queue.Empty(); }

    // Shared with the workers, which a class held until the end of the process may outlive the
    // scheduler with.
    struct State {
        TimedTaskQueue queue;
        std::atomic<platform::SchedulerTime> now{platform::SchedulerTime::zero()};
    };

  private:
    std::shared_ptr<State> state_ = std::make_shared<State>();
    platform::SchedulerTime lastEngineTime_ = platform::SchedulerTime::zero();
    TimedTaskQueue::Owner nextOwner_ = 1;
};

// Real time: the steady clock since construction. Main-thread tasks run at the frame loop's
// RunDue once due; each worker is a thread of its own.
class RealTimeScheduler final : public platform::IScheduler {
  public:
    RealTimeScheduler();
    platform::SchedulerTime Now() const override;
    platform::TaskId Post(std::function<void()> task,
                          platform::SchedulerTime delay = platform::SchedulerTime::zero()) override;
    void Cancel(platform::TaskId task) override { queue_.Cancel(task); }
    std::unique_ptr<platform::IWorker> NewWorker(std::string name) override;
    void RunDue(platform::SchedulerTime engineTime) override;

  private:
    const std::chrono::steady_clock::time_point start_;
    TimedTaskQueue queue_;
};

}  // namespace shoal::engine
