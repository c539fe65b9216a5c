/*
 * Lets one thread finish an operation while others poll or wait: Complete stores the response,
 * publishes done_ and wakes the waiters.
 */
#include "engine/net/CompletableWebOperation.h"

#include <utility>

namespace shoal::engine::net {

bool CompletableWebOperation::IsDone() const {
    return done_.load(std::memory_order_acquire);
}

const platform::WebResponse& CompletableWebOperation::Response() const {
    return response_;
}

bool CompletableWebOperation::Wait(std::chrono::milliseconds limit) {
    std::unique_lock lock(mutex_);
    return completed_.wait_for(lock, limit, [this] { return IsDone(); });
}

void CompletableWebOperation::Complete(platform::WebResponse response) {
    {
        std::lock_guard lock(mutex_);
        if (IsDone()) {
            return;
        }
        response_ = std::move(response);
        // Set under the mutex, or a waiter could test the flag, miss the notify and sleep out its
        // whole limit.
        done_.store(true, std::memory_order_release);
    }
    completed_.notify_all();
}

}  // namespace shoal::engine::net
