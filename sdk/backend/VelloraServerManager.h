#pragma once

#include <cstdint>

namespace shoal::sdk {

class VelloraServerManager {
  public:
    static constexpr int RequestTimeoutMs = 3000;

    // Blocks the caller for at most the request's time-out. -1 when the time is unknown.
    static std::int32_t GetServerTime();
};

}  // namespace shoal::sdk
