#pragma once

#include <optional>

#include "platform/IConsent.h"

namespace shoal::sdk {

// Process-clock seconds at the engine's load phases and at the backend client's start, reported
// by the analytics service once it exists; and the consent status the user first gave.
struct SystemLoadTracking {
    static inline float SubsystemRegistration = 0.0f;
    static inline float AfterAssembliesLoaded = 0.0f;
    static inline float BeforeSplashScreen = 0.0f;
    static inline float RuntimeInitialized = 0.0f;
    static inline float VelloraInitStarted = 0.0f;
    static inline float VelloraInitialized = 0.0f;
    static inline float ApplovinMaxInitStartTime = 0.0f;
    // Main thread only.
    static inline std::optional<platform::UmpConsentStatus> ConsentStatus;

    // Only the first status of a process counts.
    static void HandleConsentStatusUpdate(platform::UmpConsentStatus status) {
        if (!ConsentStatus) {
            ConsentStatus = status;
        }
    }
};

}  // namespace shoal::sdk
