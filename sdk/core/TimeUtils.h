#pragma once

namespace shoal::sdk {

// The process clock: seconds since the operating-system process started, as the app's Java side
// reports it. Every start-up timing the SDK logs or reports is measured with it.
class TimeUtils {
  public:
    static constexpr const char* LoggerOrigin = "TimeUtils";

    // Never throws: when the Java side cannot answer it logs an error and returns 0.
    static float GetSecondsSinceProcessStarted();
};

}  // namespace shoal::sdk
