#pragma once

#include "engine/core/Component.h"
#include "sdk/logging/ILoggerService.h"

namespace shoal::sdk {

class IThreadingService;

// Starts Firebase once analytics exists: once its dependencies are available, Firebase is
// marked ready, the crash-reporter and analytics log outputs join the logger and the start-up
// time is reported.
class FirebaseInit final : public engine::Component {
    SHOAL_COMPONENT(FirebaseInit)

  public:
    static constexpr const char* FirebaseVersion = "12.5.0";
    static constexpr const char* LoggerOrigin = "FirebaseInit";

    // Process-clock seconds when Firebase became ready; 0 until then. Main thread.
    static inline float InitTime = 0.0f;

    void SetLoggerService(ILoggerService& loggerService) { _loggerService = &loggerService; }
    static void LogInitTime(float startTime);

  protected:
    void OnStarted() override;

  private:
    ILoggerService* _loggerService = nullptr;
};

}  // namespace shoal::sdk
