#pragma once

#include <chrono>
#include <functional>
#include <memory>
#include <optional>

#include "platform/IScheduler.h"
#include "platform/IServerClock.h"
#include "platform/IWebRequests.h"

namespace shoal::sdk {

// The backend's time from one answer of its info endpoint, carried forward on the scheduler's
// clock, which the device's owner cannot set. Asked on demand and polled, never waited for: the
// game must not stall on the network. Main-thread only.
//
// The answer is whole seconds, stamped somewhere between the request and its answer, so the
// clock takes the latest time it can have been: a second more, and the time the request took.
// A device clock that is right is then never behind it, and one set forward gains at most that.
class VelloraServerClock final : public platform::IServerClock {
  public:
    using SteadyNow = std::function<platform::SchedulerTime()>;

    // Without `steadyNow`, the installed scheduler's clock.
    explicit VelloraServerClock(SteadyNow steadyNow = {});

    // The request goes out once the backend client has started, which may be after the ask.
    void Request() override;
    std::optional<std::chrono::system_clock::time_point> Now() override;

  private:
    void Poll();

    SteadyNow steadyNow_;
    bool asked_ = false;
    std::shared_ptr<platform::IWebOperation> operation_;
    platform::SchedulerTime sentAt_{};
    struct Answer {
        std::chrono::system_clock::time_point server;
        platform::SchedulerTime receivedAt;
    };
    std::optional<Answer> answer_;
};

}  // namespace shoal::sdk
