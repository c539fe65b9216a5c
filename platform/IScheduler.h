#pragma once

#include <chrono>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>

namespace shoal::platform {

// Scheduler time: how long the scheduler has run.
using SchedulerTime = std::chrono::microseconds;
// Names one posted task, for its cancellation; never 0.
using TaskId = std::uint64_t;

// A line of background work, such as an outside SDK's answer thread or the event sender: its
// tasks run one at a time in the order they fall due, those due at the same moment in the order
// they were posted. Destroying it drops the tasks still waiting and waits for one that runs.
class IWorker {
  public:
    virtual ~IWorker() = default;
    // From any thread: runs `task` once `delay` of scheduler time has passed.
    virtual TaskId Post(std::function<void()> task,
                        SchedulerTime delay = SchedulerTime::zero()) = 0;
    // A task that has not started yet never will; one that ran or runs is not affected.
    virtual void Cancel(TaskId task) = 0;
};

// Time and later work for everything that answers later (the outside SDKs' stand-ins, web
// requests, the event sender, the SDK's timers, the stall watchdog, the server clock). The app
// picks the implementation: game time for headless play, the simulator and the tests, where the
// frame loop advances the clock and runs every task on the main thread, so no thread decides the
// order of anything; real time for the window and the page, with real threads for the workers.
class IScheduler {
  public:
    virtual ~IScheduler() = default;
    // From any thread.
    virtual SchedulerTime Now() const = 0;
    // From any thread: runs `task` on the main thread, between frames, once `delay` has passed.
    // Tasks due at the same moment run in the order they were posted.
    virtual TaskId Post(std::function<void()> task,
                        SchedulerTime delay = SchedulerTime::zero()) = 0;
    virtual void Cancel(TaskId task) = 0;
    // A new line of background work; `name` appears in its log lines.
    virtual std::unique_ptr<IWorker> NewWorker(std::string name) = 0;
    // The frame loop's call on the main thread, once per frame: `engineTime` is the engine's real
    // time (the sum of unscaled frame times), which game time takes as its clock. Runs the tasks
    // due by now, with those they post for now.
    virtual void RunDue(SchedulerTime engineTime) = 0;
};

}  // namespace shoal::platform
