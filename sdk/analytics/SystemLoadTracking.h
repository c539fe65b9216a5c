#pragma once

namespace shoal::sdk {

// Process-clock seconds at the engine's load phases and at the backend client's start, reported
// by the analytics service once it exists.
struct SystemLoadTracking {
    static inline float SubsystemRegistration = 0.0f;
    static inline float AfterAssembliesLoaded = 0.0f;
    static inline float BeforeSplashScreen = 0.0f;
    static inline float RuntimeInitialized = 0.0f;
    static inline float VelloraInitStarted = 0.0f;
    static inline float VelloraInitialized = 0.0f;
    static inline float ApplovinMaxInitStartTime = 0.0f;
};

}  // namespace shoal::sdk
