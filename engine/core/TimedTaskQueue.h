#pragma once

#include <cstdint>
#include <functional>
#include <map>
#include <mutex>
#include <optional>

#include "platform/IScheduler.h"

namespace shoal::engine {

// Tasks keyed by the moment they fall due, those due together in the order they were posted;
// each may belong to an owner (a worker) whose tasks can be dropped together. Safe from any
// thread; the tasks themselves run outside its lock.
class TimedTaskQueue {
  public:
    using Owner = std::uint64_t;  // 0: nobody's

    platform::TaskId Add(std::function<void()> task, platform::SchedulerTime due, Owner owner = 0);
    void Cancel(platform::TaskId task);
    void CancelOwnedBy(Owner owner);
    // The earliest task due by `now`, taken out of the queue.
    std::optional<std::function<void()>> TakeDue(platform::SchedulerTime now);
    // When the earliest task falls due; none when the queue is empty.
    std::optional<platform::SchedulerTime> NextDue() const;
    bool Empty() const;

  private:
    struct Entry {
        Owner owner;
        std::function<void()> task;
    };
    // The sequence number is the task's id, so the map keeps both orders at once.
    using Key = std::pair<platform::SchedulerTime, platform::TaskId>;

    mutable std::mutex mutex_;
    std::map<Key, Entry> tasks_;
    std::map<platform::TaskId, platform::SchedulerTime> dueOf_;
    platform::TaskId nextId_ = 1;
};

// Runs `task`, turning what it throws into a log line that names `origin`: one failing answer
// must not take the loop that runs it down.
void RunGuarded(const std::function<void()>& task, const std::string& origin);

}  // namespace shoal::engine
