/*
 * Posts delayed tasks to the platform scheduler and remembers the id of each waiting one under a
 * ticket, so that Cancel, which the destructor also runs, can withdraw them.
 */
#include "vendors/common/MainThreadCallbacks.h"

#include <algorithm>
#include <chrono>

#include "platform/Platform.h"

namespace shoal::vendors {

MainThreadCallbacks::~MainThreadCallbacks() {
    Cancel();
}

void MainThreadCallbacks::Post(std::function<void()> task, double delaySeconds) {
    // The task needs a name for its own entry before the scheduler has returned an id, hence the
    // separate ticket.
    const std::uint64_t ticket = _nextTicket++;
    const auto delay = std::chrono::duration_cast<platform::SchedulerTime>(
        std::chrono::duration<double>(std::max(0.0, delaySeconds)));
    const platform::TaskId id = platform::Platform::Scheduler().Post(
        [waiting = _waiting, ticket, task = std::move(task)] {
            // Removed before the task runs, so a Cancel made from inside the task no longer finds
            // it.
            waiting->erase(ticket);
            task();
        },
        delay);
    _waiting->emplace(ticket, id);
}

void MainThreadCallbacks::Cancel() {
    if (!platform::Platform::HasScheduler()) {
        // The scheduler, and every task in it, has gone already.
        _waiting->clear();
        return;
    }
    const auto waiting = std::move(*_waiting);
    _waiting->clear();
    for (const auto& [ticket, id] : waiting) {
        platform::Platform::Scheduler().Cancel(id);
    }
}

}  // namespace shoal::vendors
