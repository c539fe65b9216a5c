#pragma once

#include <cstdint>
#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "apps/play/SessionLog.h"
#include "engine/app/DesktopApplication.h"
#include "engine/core/Runtime.h"
#include "platform/IJavaBridge.h"
#include "platform/IPreferenceStore.h"
#include "platform/IScheduler.h"
#include "platform/ISound.h"
#include "platform/IWebRequests.h"
#include "vendors/standins/VendorStandIns.h"

namespace shoal::apps {

struct PlayOptions {
    std::filesystem::path dataFolder;  // empty: the XDG data folder
    // Progress lives in memory for this run only: prefs.db is neither read nor written.
    bool inMemory = false;
    std::optional<std::uint64_t> frames;
    std::uint32_t seed = 1;
    // The publisher SDK starts before the first region, over real web requests and the native
    // classes behind the Java bridge; `backendUrl` (when set) is the backend it talks to.
    bool withSdk = false;
    std::string backendUrl;
    // Every log line on the console too; otherwise lines that only say the backend is away stay
    // in the data folder's log file (see SessionLog).
    bool verbose = false;
    // Who ends full-screen test ads and who answers the consent form; the behaviour files'
    // choice when unset.
    std::optional<vendors::AdShowPolicy> adPolicy;
    std::optional<vendors::ConsentAnswerPolicy> consentPolicy;
    // The clock of everything that answers later (see platform::IScheduler): real time with real
    // threads for the window; otherwise game time, driven by the frame loop, so that the same
    // seed plays the same game however loaded the machine is.
    bool realTime = false;
    // No network: every request finds no backend, a moment of game time later (the sealed
    // simulator); otherwise libcurl.
    bool offline = false;
    // The ids a fresh run makes (the device's, the sink records') come from the seed, so that the
    // same seed writes the same records.
    bool seededIds = false;
};

// One launch of the game: the application facts, the preference store (prefs.db in the data
// folder, or memory), and a runtime over the game's build list. Pausing and quitting flush the
// store. Shared by the game and the simulator.
class PlaySession {
  public:
    explicit PlaySession(const PlayOptions& options);
    ~PlaySession();
    PlaySession(const PlaySession&) = delete;
    PlaySession& operator=(const PlaySession&) = delete;

    engine::Runtime& runtime() { return *runtime_; }
    engine::DesktopApplication& application() { return application_; }
    platform::IPreferenceStore& prefs() { return *prefs_; }
    // The outside SDKs' stand-ins; present only with the SDK.
    vendors::VendorStandIns* vendors() { return vendors_.get(); }
    // The game plays its sound through `sound` from the first frame on (silent without one);
    // `sound` must outlive the session.
    void UseSound(platform::ISound& sound);

    // Runs `frames` frames (all of them when none is given) of `frameSeconds` game time each,
    // from the start-up scene on; `beforeEachFrame` runs before every frame (where an autoplayer
    // feeds its input). Stops early when a quit is requested or the process is interrupted.
    // Deterministic: the same seed and saved state give the same play.
    // With `paceToRealTime` each frame also waits for its moment on the wall clock, so that
    // work in real time (web requests, the SDK's real-time waits) keeps up with the game.
    void RunFixedFrames(std::optional<std::uint64_t> frames, float frameSeconds,
                        const std::function<void()>& beforeEachFrame = {},
                        bool paceToRealTime = false);
    // Headless play at 60 frames per second of game time, paced to the wall clock when the SDK
    // runs.
    void RunHeadless(std::optional<std::uint64_t> frames);

    platform::IScheduler& scheduler() { return *scheduler_; }

  private:
    void InstallVendors(const PlayOptions& options);
    void InstallPlatform();

    // First: every other part may post to it until it ends.
    std::unique_ptr<platform::IScheduler> scheduler_;
    engine::DesktopApplication application_;
    // Before the store, so that what the store says while opening and closing is in the log.
    SessionLog log_;
    std::unique_ptr<platform::IPreferenceStore> prefs_;
    // Present only with the SDK. The bridge's threads read the runtime's frame count, so the
    // bridge ends after the runtime's objects and before the runtime itself.
    std::unique_ptr<platform::IWebRequests> web_;
    std::unique_ptr<engine::Runtime> runtime_;
    std::unique_ptr<platform::IJavaBridge> java_;
    // The outside SDKs' stand-ins; their threads end before the runtime they report to.
    std::unique_ptr<vendors::VendorStandIns> vendors_;
    platform::ISound* sound_ = nullptr;
    bool withSdk_ = false;
    bool offline_ = false;
};

}  // namespace shoal::apps
