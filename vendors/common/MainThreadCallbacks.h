#pragma once

#include <cstdint>
#include <functional>
#include <map>
#include <memory>

#include "platform/IScheduler.h"

namespace shoal::vendors {

// How the ad SDKs' stand-ins answer: on the main thread through the platform's scheduler, once
// the delay has passed (in game time headless, in real time in the window), as the real SDKs'
// engine plugins deliver their callbacks there. Tasks due at the same moment run in the order
// they were posted. Main thread only.
class MainThreadCallbacks {
  public:
    MainThreadCallbacks() = default;
    ~MainThreadCallbacks();
    MainThreadCallbacks(const MainThreadCallbacks&) = delete;
    MainThreadCallbacks& operator=(const MainThreadCallbacks&) = delete;

    void Post(std::function<void()> task, double delaySeconds = 0.0);
    // Drops every task still waiting.
    void Cancel();
    std::size_t Waiting() const { return _waiting->size(); }

  private:
    // By ticket, the scheduler's task; a task that runs takes its own ticket out.
    using Tickets = std::map<std::uint64_t, platform::TaskId>;
    std::shared_ptr<Tickets> _waiting = std::make_shared<Tickets>();
    std::uint64_t _nextTicket = 0;
};

}  // namespace shoal::vendors
