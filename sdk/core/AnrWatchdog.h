#pragma once

#include <cstdint>

namespace shoal::sdk {

// Arms the app's Java-side stall watchdog, which notices when the main loop stops completing
// frames for longer than `timeout` (milliseconds) and reports a stall it saw in an earlier run.
class AnrWatchdog {
  public:
    static constexpr const char* LoggerOrigin = "Watchdog";

    static void Initialize(std::int32_t timeout);
};

}  // namespace shoal::sdk
