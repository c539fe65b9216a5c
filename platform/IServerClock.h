#pragma once

#include <chrono>
#include <optional>

namespace shoal::platform {

// The backend's calendar clock, which the player cannot set as they can the device's. It answers
// some time after it is asked, or never (offline, no backend).
class IServerClock {
  public:
    virtual ~IServerClock() = default;
    // Asks the backend for its time; while an ask is out or answered, later calls do nothing.
    virtual void Request() = 0;
    // The backend's time now, once it has answered; none before that or when it cannot answer.
    virtual std::optional<std::chrono::system_clock::time_point> Now() = 0;
};

}  // namespace shoal::platform
