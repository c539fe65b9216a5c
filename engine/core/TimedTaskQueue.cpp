/*
 * Keeps tasks in a map sorted by due time and then id, so the front entry is the next to run. A
 * second map from id to due time rebuilds that key when a task is cancelled by id. Both maps
 * change together under one lock and must hold the same ids.
 */
#include "engine/core/TimedTaskQueue.h"

#include <exception>
#include <string>
#include <vector>

#include "engine/core/Log.h"

namespace shoal::engine {

platform::TaskId TimedTaskQueue::Add(std::function<void()> task, platform::SchedulerTime due,
                                     Owner owner) {
    std::lock_guard lock(mutex_);
    const platform::TaskId id = nextId_++;
    tasks_.emplace(Key{due, id}, Entry{owner, std::move(task)});
    dueOf_.emplace(id, due);
    return id;
}

// A dropped task is destroyed after the lock is let go: what it holds may end a worker, which
// drops its own tasks in turn.
void TimedTaskQueue::Cancel(platform::TaskId task) {
    // Declared before the lock, so it is destroyed after it; swapping the two lines would run the
    // task's destructor with the mutex held.
    std::function<void()> dropped;
    std::lock_guard lock(mutex_);
    const auto found = dueOf_.find(task);
    // A task already taken or cancelled is no longer listed, so cancelling it does nothing and
    // does not stop one that is running.
    if (found == dueOf_.end()) {
        return;
    }
    const auto entry = tasks_.find(Key{found->second, task});
    dropped = std::move(entry->second.task);
    tasks_.erase(entry);
    dueOf_.erase(found);
}

void TimedTaskQueue::CancelOwnedBy(Owner owner) {
    std::vector<std::function<void()>> dropped;
    std::lock_guard lock(mutex_);
    for (auto it = tasks_.begin(); it != tasks_.end();) {
        if (it->second.owner == owner) {
            dropped.push_back(std::move(it->second.task));
            // The id is read from the map node, so this must come before the node is erased.
            dueOf_.erase(it->first.second);
            it = tasks_.erase(it);
        } else {
            ++it;
        }
    }
}

std::optional<std::function<void()>> TimedTaskQueue::TakeDue(platform::SchedulerTime now) {
    std::lock_guard lock(mutex_);
    // A task due exactly at `now` counts as due.
    if (tasks_.empty() || tasks_.begin()->first.first > now) {
        return std::nullopt;
    }
    auto task = std::move(tasks_.begin()->second.task);
    dueOf_.erase(tasks_.begin()->first.second);
    tasks_.erase(tasks_.begin());
    return task;
}

std::optional<platform::SchedulerTime> TimedTaskQueue::NextDue() const {
    std::lock_guard lock(mutex_);
    if (tasks_.empty()) {
        return std::nullopt;
    }
    return tasks_.begin()->first.first;
}

bool TimedTaskQueue::Empty() const {
    std::lock_guard lock(mutex_);
    return tasks_.empty();
}

void RunGuarded(const std::function<void()>& task, const std::string& origin) {
    try {
        task();
    } catch (const std::exception& error) {
        Log::Error(origin + ": a task failed: " + error.what());
    } catch (...) {
        Log::Error(origin + ": a task failed");
    }
}

}  // namespace shoal::engine
