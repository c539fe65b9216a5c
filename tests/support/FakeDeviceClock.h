#pragma once

#include <chrono>

#include "platform/IDeviceClock.h"

namespace shoal::testing {

// A device clock that moves only when the test moves it, forward or back.
class FakeDeviceClock final : public platform::IDeviceClock {
  public:
    explicit FakeDeviceClock(std::chrono::system_clock::time_point start) : now_(start) {}
    std::chrono::system_clock::time_point Now() const override { return now_; }
    void Advance(std::chrono::system_clock::duration by) { now_ += by; }

  private:
    std::chrono::system_clock::time_point now_;
};

}  // namespace shoal::testing
