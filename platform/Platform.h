#pragma once

#include "platform/RequireInstalled.h"

#include "platform/IApplication.h"
#include "platform/IDeviceClock.h"
#include "platform/IJavaBridge.h"
#include "platform/IPreferenceStore.h"
#include "platform/IScheduler.h"
#include "platform/ISound.h"
#include "platform/IWebRequests.h"

namespace shoal::platform {

// The implementations chosen at start-up. The app (or a test fixture) installs them before the
// first scene loads; game and SDK code reach them only through these accessors.
class Platform {
  public:
    struct Services {
        IPreferenceStore* prefs = nullptr;
        IApplication* application = nullptr;
        IWebRequests* web = nullptr;
        IJavaBridge* java = nullptr;
        // None: the launch is silent (headless play, the simulator, most tests).
        ISound* sound = nullptr;
    };

    static void Install(const Services& services) { current() = services; }
    static void Clear() {
        current() = {};
        installedClock() = nullptr;
        installedScheduler() = nullptr;
    }
    // The device clock is the system's unless one is installed (the simulator's, a test's).
    static void InstallDeviceClock(const IDeviceClock* clock) { installedClock() = clock; }
    // Time and later work: game time or real time, as the app chose (see IScheduler). Kept apart
    // from the other services because it lives as long as the app's frame loop, and the engine
    // runs its due tasks every frame once it is installed.
    static void InstallScheduler(IScheduler* scheduler) { installedScheduler() = scheduler; }
    static bool HasScheduler() { return installedScheduler() != nullptr; }
    static IScheduler& Scheduler() { return RequireInstalled(installedScheduler(), "scheduler"); }

    static IPreferenceStore& Prefs() {
        return RequireInstalled(current().prefs, "preference store");
    }
    static IApplication& Application() {
        return RequireInstalled(current().application, "application");
    }
    static IWebRequests& Web() { return RequireInstalled(current().web, "web requests"); }
    static IJavaBridge& Java() { return RequireInstalled(current().java, "Java bridge"); }
    // Launches without the SDK's native side (the simulator, scene tests) install no bridge.
    static bool HasJava() { return current().java != nullptr; }
    static const IDeviceClock& DeviceClock() {
        static const SystemDeviceClock system;
        const IDeviceClock* installed = installedClock();
        return installed != nullptr ? *installed : system;
    }
    static ISound& Sound() {
        static SilentSound silence;
        return current().sound != nullptr ? *current().sound : silence;
    }

  private:
    static Services& current() {
        static Services services;
        return services;
    }
    static IScheduler*& installedScheduler() {
        static IScheduler* scheduler = nullptr;
        return scheduler;
    }
    static const IDeviceClock*& installedClock() {
        static const IDeviceClock* clock = nullptr;
        return clock;
    }
};

}  // namespace shoal::platform
