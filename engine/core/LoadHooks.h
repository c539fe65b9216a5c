#pragma once

#include <vector>

namespace shoal::engine {

// The phases of an application launch at which run-once hooks run, in order. The first four run
// before any scene object exists; the last after the first scene's objects were created.
enum class LoadPhase {
    SubsystemRegistration,
    AfterAssembliesLoaded,
    BeforeSplashScreen,
    BeforeSceneLoad,
    AfterSceneLoad,
};

// Hooks register themselves from a static object in the file that owns them, and the runtime
// runs each once per launch.
class LoadHooks {
  public:
    using Hook = void (*)();

    static void Register(LoadPhase phase, Hook hook);
    static void Run(LoadPhase phase);

  private:
    struct Entry {
        LoadPhase phase;
        Hook hook;
    };
    static std::vector<Entry>& Entries();
};

struct LoadHookRegistration {
    LoadHookRegistration(LoadPhase phase, LoadHooks::Hook hook) {
        LoadHooks::Register(phase, hook);
    }
};

}  // namespace shoal::engine
