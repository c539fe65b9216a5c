#pragma once

#include <chrono>

namespace shoal::platform {

// The device's calendar clock. Its owner can set it to any time, forward or back.
class IDeviceClock {
  public:
    virtual ~IDeviceClock() = default;
    virtual std::chrono::system_clock::time_point Now() const = 0;
};

// The operating system's clock.
class SystemDeviceClock final : public IDeviceClock {
  public:
    std::chrono::system_clock::time_point Now() const override {
        return std::chrono::system_clock::now();
    }
};

}  // namespace shoal::platform
