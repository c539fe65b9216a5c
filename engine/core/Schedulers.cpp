/*
 * Provides two schedulers over the same kind of timed queue. The game-time one keeps its clock in
 * a shared state and runs worker tasks and its own on whichever thread advances it, moving the
 * clock from one due moment to the next. The real-time one reads the steady clock, runs its own
 * tasks in RunDue and gives each worker a separate thread and queue. Tasks run through RunGuarded,
 * so one that throws does not stop those after it.
 */
#include "engine/core/Schedulers.h"

#include <condition_variable>
#include <mutex>
#include <thread>

namespace shoal::engine {
namespace {

using platform::SchedulerTime;
using platform::TaskId;

class GameTimeWorker final : public platform::IWorker {
  public:
    GameTimeWorker(std::shared_ptr<GameTimeScheduler::State> state, std::string name,
                   TimedTaskQueue::Owner owner)
        : state_(std::move(state)), name_(std::move(name)), owner_(owner) {}
    // Queued tasks hold a pointer to this worker for its name, so they must leave the shared queue
    // before it goes. The owner number picks out this worker's tasks alone.
    ~GameTimeWorker() override { state_->queue.CancelOwnedBy(owner_); }

    TaskId Post(std::function<void()> task, SchedulerTime delay) override {
        return state_->queue.Add([task = std::move(task), this] { RunGuarded(task, name_); },
                                 state_->now.load() + delay, owner_);
    }
    void Cancel(TaskId task) override { state_->queue.Cancel(task); }

  private:
    const std::shared_ptr<GameTimeScheduler::State> state_;
    const std::string name_;
    const TimedTaskQueue::Owner owner_;
};

// A worker of the real-time scheduler: a thread that sleeps until its earliest task is due.
class ThreadWorker final : public platform::IWorker {
  public:
    ThreadWorker(std::chrono::steady_clock::time_point start, std::string name)
        : start_(start), name_(std::move(name)), thread_([this] { Run(); }) {}
    ~ThreadWorker() override {
        {
            std::lock_guard lock(mutex_);
            stopping_ = true;
        }
        changed_.notify_all();
        // Waits for a task that is already running; tasks still queued are dropped without being
        // run.
        thread_.join();
    }

    TaskId Post(std::function<void()> task, SchedulerTime delay) override {
        const TaskId id = queue_.Add(std::move(task), Now() + delay);
        {
            // Under the lock, so that the thread cannot miss it between looking and sleeping.
            std::lock_guard lock(mutex_);
        }
        changed_.notify_all();
        return id;
    }
    void Cancel(TaskId task) override { queue_.Cancel(task); }

  private:
    // Its own reading of the scheduler's clock: a class held until the end of the process may
    // keep its worker beyond the scheduler.
    SchedulerTime Now() const {
        return std::chrono::duration_cast<SchedulerTime>(std::chrono::steady_clock::now() - start_);
    }

    void Run() {
        std::unique_lock lock(mutex_);
        while (!stopping_) {
            if (auto task = queue_.TakeDue(Now())) {
                // Released while the task runs, because Post takes the same mutex: a task posting
                // to its own worker would otherwise deadlock.
                lock.unlock();
                RunGuarded(*task, name_);
                lock.lock();
                continue;
            }
            const auto next = queue_.NextDue();
            if (next) {
                // A wake-up proves nothing by itself: the loop checks the stop flag and the queue
                // again, so an earlier task posted meanwhile shortens the wait.
                changed_.wait_until(lock, start_ + *next);
            } else {
                changed_.wait(lock);
            }
        }
    }

    const std::chrono::steady_clock::time_point start_;
    const std::string name_;
    TimedTaskQueue queue_;
    std::mutex mutex_;
    std::condition_variable changed_;
    bool stopping_ = false;
    std::thread thread_;
};

}  // namespace

TaskId GameTimeScheduler::Post(std::function<void()> task, SchedulerTime delay) {
    return state_->queue.Add(std::move(task), Now() + delay);
}

std::unique_ptr<platform::IWorker> GameTimeScheduler::NewWorker(std::string name) {
    // Owner numbers start at 1, since 0 marks the scheduler's own tasks, which no worker's end may
    // drop.
    return std::make_unique<GameTimeWorker>(state_, std::move(name), nextOwner_++);
}

void GameTimeScheduler::RunDue(SchedulerTime engineTime) {
    // A new runtime's time starts again from zero.
    const SchedulerTime step =
        engineTime >= lastEngineTime_ ? engineTime - lastEngineTime_ : engineTime;
    lastEngineTime_ = engineTime;
    AdvanceBy(step);
}

void GameTimeScheduler::AdvanceTo(SchedulerTime now) {
    State& state = *state_;
    while (true) {
        // Looked up afresh each round, because a task may post another that is due within the same
        // advance. From 0 to 20, a task due at 10 that posts one with delay 5 has it run at 15,
        // before the clock settles at 20.
        const auto next = state.queue.NextDue();
        if (!next || *next > now) {
            break;
        }
        // An overdue task runs at the present clock value; the clock is not set back to its due
        // time.
        if (*next > state.now.load()) {
            state.now.store(*next);
        }
        if (auto task = state.queue.TakeDue(state.now.load())) {
            RunGuarded(*task, "scheduler");
        }
    }
    if (now > state.now.load()) {
        state.now.store(now);
    }
}

bool GameTimeScheduler::RunUntilIdle(SchedulerTime limit) {
    while (const auto next = state_->queue.NextDue()) {
        if (*next > limit) {
            // The clock stays where the last task left it and does not move on to the limit.
            return false;
        }
        AdvanceTo(std::max(*next, Now()));
    }
    return true;
}

RealTimeScheduler::RealTimeScheduler() : start_(std::chrono::steady_clock::now()) {}

SchedulerTime RealTimeScheduler::Now() const {
    return std::chrono::duration_cast<SchedulerTime>(std::chrono::steady_clock::now() - start_);
}

TaskId RealTimeScheduler::Post(std::function<void()> task, SchedulerTime delay) {
    return queue_.Add(std::move(task), Now() + delay);
}

std::unique_ptr<platform::IWorker> RealTimeScheduler::NewWorker(std::string name) {
    return std::make_unique<ThreadWorker>(start_, std::move(name));
}

void RealTimeScheduler::RunDue(SchedulerTime) {
    // Read once, so tasks that fall due after this moment wait for the next call, even when the
    // loop runs long.
    const SchedulerTime now = Now();
    while (auto task = queue_.TakeDue(now)) {
        RunGuarded(*task, "scheduler");
    }
}

}  // namespace shoal::engine
