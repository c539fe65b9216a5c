/*
 * Builds one launch of the game from its options and runs it frame by frame. The constructor picks
 * an implementation of each service to suit the options, publishes them through the global
 * Platform and gives the runtime its scenes. RunHeadless goes through RunFixedFrames, which boots
 * the runtime and steps it until the frame count, a quit, a signal or the driver ends the run. The
 * parts hold raw pointers and references to one another, so the order in which they are made and
 * destroyed matters.
 */
#include "apps/play/PlaySession.h"

#include <csignal>

#include "android/ShoalJavaNatives.h"
#include "android/SqliteEventOutbox.h"
#include "content/scenes/GameScenes.h"
#include "engine/core/FrameDriver.h"
#include "engine/core/Log.h"
#include "engine/core/Schedulers.h"
#include "engine/java/NativeJavaBridge.h"
#include "engine/net/CurlWebRequests.h"
#include "engine/net/OfflineWebRequests.h"
#include "engine/storage/InMemoryPreferenceStore.h"
#include "engine/storage/SqlitePreferenceStore.h"
#include "platform/Platform.h"
#include "sdk/backend/BackendSettings.h"

namespace shoal::apps {
namespace {

// A type that a signal handler may portably write. Nothing here sets it back to 0, so once
// interrupted, a later run in the same process boots but plays no frame.
volatile std::sig_atomic_t interrupted = 0;

void OnInterrupt(int) {
    interrupted = 1;
}

engine::ApplicationSettings SettingsFor(const PlayOptions& options) {
    engine::ApplicationSettings settings{options.dataFolder,
                                         {std::filesystem::path(SHOAL_CONTENT_DIR) / "resources",
                                          std::filesystem::path(SHOAL_GENERATED_RESOURCES_DIR)},
                                         SHOAL_VERSION,
                                         {}};
    if (options.seededIds) {
        settings.deviceIdSeed = options.seed;
    }
    return settings;
}

std::unique_ptr<platform::IScheduler> SchedulerFor(const PlayOptions& options) {
    if (options.realTime) {
        return std::make_unique<engine::RealTimeScheduler>();
    }
    return std::make_unique<engine::GameTimeScheduler>();
}

std::unique_ptr<platform::IWebRequests> WebFor(const PlayOptions& options,
                                               platform::IScheduler& scheduler) {
    // About what a refused connection on this machine takes.
    constexpr std::chrono::milliseconds kOfflineLatency{20};
    if (options.offline) {
        return std::make_unique<engine::net::OfflineWebRequests>(scheduler, kOfflineLatency);
    }
    return std::make_unique<engine::net::CurlWebRequests>();
}

std::unique_ptr<platform::IPreferenceStore> StoreFor(const PlayOptions& options,
                                                     const engine::DesktopApplication& app) {
    if (options.inMemory) {
        return std::make_unique<engine::InMemoryPreferenceStore>();
    }
    return std::make_unique<engine::SqlitePreferenceStore>(
        app.PersistentDataPath(), [](const std::string& message) { engine::Log::Error(message); });
}

// The callbacks read the runtime by reference and the config holds the scheduler's address, so
// both must outlive the bridge. The backend address is read from BackendSettings here, so an
// override has to be in place before the call.
std::unique_ptr<platform::IJavaBridge> JavaBridgeFor(const engine::DesktopApplication& app,
                                                     platform::IWebRequests& web,
                                                     const engine::Runtime& runtime,
                                                     platform::IScheduler& scheduler,
                                                     bool realTime) {
    android::JavaNativesConfig config;
    config.scheduler = &scheduler;
    if (!realTime) {
        // In game time the natives' process clock follows the scheduler too; in real time the
        // field keeps its default.
        config.processMilliseconds = android::SchedulerProcessClock(scheduler);
    }
    config.dataFolder = app.PersistentDataPath();
    config.outbox = android::SqliteEventOutbox::InDataFolder(config.dataFolder);
    config.backendUrl = sdk::BackendSettings::Current().configHost;
    config.bearerToken = sdk::BackendSettings::BuiltInToken();
    config.completedFrames = [&runtime] { return runtime.completedFrames(); };
    config.applicationPaused = [&runtime] { return runtime.isPaused(); };
    auto bridge = std::make_unique<engine::java::NativeJavaBridge>();
    android::RegisterShoalJavaNatives(*bridge, config, web);
    return bridge;
}

}  // namespace

// The initializers run in the order the header declares the members, so application_ is ready when
// the log and the store ask for its data path. The body then makes the web requests, the runtime,
// the bridge and the vendors in that order, as the later ones take pointers or references to the
// earlier.
PlaySession::PlaySession(const PlayOptions& options)
    : scheduler_(SchedulerFor(options)),
      application_(SettingsFor(options)),
      log_(options.inMemory ? std::filesystem::path{}
                            : std::filesystem::path(application_.PersistentDataPath()),
           options.verbose,
           options.backendUrl.empty() ? sdk::BackendSettings::Current().configHost
                                      : options.backendUrl),
      prefs_(StoreFor(options, application_)),
      withSdk_(options.withSdk),
      offline_(options.offline) {
    platform::Platform::InstallScheduler(scheduler_.get());
    if (options.withSdk) {
        if (!options.backendUrl.empty()) {
            // Both addresses become the given one before JavaBridgeFor reads configHost; without
            // the option the current settings stand.
            sdk::BackendSettings::Current() = {options.backendUrl, options.backendUrl};
        }
        web_ = WebFor(options, *scheduler_);
    }
    runtime_ = std::make_unique<engine::Runtime>(engine::RuntimeSettings{options.seed});
    if (options.withSdk) {
        java_ = JavaBridgeFor(application_, *web_, *runtime_, *scheduler_, options.realTime);
        InstallVendors(options);
    }
    InstallPlatform();
    runtime_->scenes().SetBuildList(
        content::GameBuildList(content::RegionsFolder(), {.withSdk = options.withSdk}));
    runtime_->OnPauseChanged.Subscribe([this](bool) { prefs_->Save(); }).id;
    runtime_->OnQuitting.Subscribe([this] { prefs_->Save(); }).id;
}

void PlaySession::UseSound(platform::ISound& sound) {
    sound_ = &sound;
    InstallPlatform();
}

void PlaySession::InstallPlatform() {
    // Lends raw pointers to parts the session goes on owning, except the sound, which belongs to
    // the caller. Without the SDK the web and Java entries are null, and the sound is null until
    // UseSound installs the whole set again.
    platform::Platform::Install({prefs_.get(), &application_, web_.get(), java_.get(), sound_});
}

void PlaySession::InstallVendors(const PlayOptions& options) {
    vendors::VendorStandInSettings settings;
    settings.dataFolder = application_.PersistentDataPath();
    settings.backendUrl = options.backendUrl;
    settings.bearerToken = sdk::BackendSettings::BuiltInToken();
    settings.deviceId = application_.DeviceUniqueIdentifier();
    settings.web = web_.get();
    if (options.seededIds) {
        settings.recordIdPrefix = options.seed;
    }
    vendors_ = std::make_unique<vendors::VendorStandIns>(settings);
    if (options.adPolicy) {
        vendors_->mediation().behaviour().showPolicy = *options.adPolicy;
    }
    if (options.consentPolicy) {
        vendors_->consent().behaviour().answerPolicy = *options.consentPolicy;
    }
    vendors_->Install();
}

// The saved game goes to disk before anything else can fail. The bridge ends before the web
// requests and the runtime because its background threads use both (it stops them even while the
// SDK still holds a class).
PlaySession::~PlaySession() {
    prefs_->Save();
    runtime_->Shutdown();
    vendors_.reset();
    java_.reset();
    runtime_.reset();
    web_.reset();
    // Catches anything written to the store since the first save, while the parts above were
    // ending.
    prefs_->Save();
    // The members are destroyed after this body, so the global pointers to the store and the
    // application must go first.
    platform::Platform::Clear();
}

void PlaySession::RunFixedFrames(std::optional<std::uint64_t> frames, float frameSeconds,
                                 const std::function<void()>& beforeEachFrame,
                                 bool paceToRealTime) {
    // Replaces the default action, which would kill the process: the loop sees the flag before its
    // next frame and returns, so the destructor can still save.
    std::signal(SIGINT, OnInterrupt);
    std::signal(SIGTERM, OnInterrupt);
    runtime_->Boot();
    engine::FixedFrameDriver driver(*runtime_, frameSeconds, paceToRealTime);
    // Without a count the loop has no end of its own; a count of 0 boots the runtime and plays no
    // frame.
    for (std::uint64_t frame = 0; !frames || frame < *frames; ++frame) {
        if (interrupted || runtime_->isQuitRequested()) {
            break;
        }
        if (beforeEachFrame) {
            beforeEachFrame();
        }
        if (!driver.RunFrame()) {
            break;
        }
    }
}

void PlaySession::RunHeadless(std::optional<std::uint64_t> frames) {
    // Sixty steps make one second of game time, so 120 frames play 2 s; when paced, they take
    // about 2 s on the wall clock as well.
    constexpr float frameSeconds = 1.0f / 60.0f;
    // Answers from a real network come in real time; an offline one answers in game time.
    RunFixedFrames(frames, frameSeconds, {}, withSdk_ && !offline_);
}

}  // namespace shoal::apps
