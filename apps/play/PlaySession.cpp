#include "apps/play/PlaySession.h"

#include <csignal>

#include "content/scenes/GameScenes.h"
#include "engine/core/Log.h"
#include "engine/storage/InMemoryPreferenceStore.h"
#include "engine/storage/SqlitePreferenceStore.h"
#include "platform/Platform.h"

namespace shoal::apps {
namespace {

volatile std::sig_atomic_t interrupted = 0;

void OnInterrupt(int) {
    interrupted = 1;
}

engine::ApplicationSettings SettingsFor(const PlayOptions& options) {
    return {options.dataFolder,
            {std::filesystem::path(SHOAL_CONTENT_DIR) / "resources"},
            SHOAL_VERSION};
}

std::unique_ptr<platform::IPreferenceStore> StoreFor(const PlayOptions& options,
                                                     const engine::DesktopApplication& app) {
    if (options.inMemory) {
        return std::make_unique<engine::InMemoryPreferenceStore>();
    }
    return std::make_unique<engine::SqlitePreferenceStore>(
        app.PersistentDataPath(), [](const std::string& message) { engine::Log::Error(message); });
}

}  // namespace

PlaySession::PlaySession(const PlayOptions& options)
    : application_(SettingsFor(options)), prefs_(StoreFor(options, application_)) {
    platform::Platform::Install({prefs_.get(), &application_, nullptr, nullptr});
    runtime_ = std::make_unique<engine::Runtime>(engine::RuntimeSettings{options.seed});
    runtime_->scenes().SetBuildList(content::GameBuildList());
    runtime_->OnPauseChanged.Subscribe([this](bool) { prefs_->Save(); }).id;
    runtime_->OnQuitting.Subscribe([this] { prefs_->Save(); }).id;
}

PlaySession::~PlaySession() {
    runtime_->Shutdown();
    runtime_.reset();
    prefs_->Save();
    platform::Platform::Clear();
}

void PlaySession::RunFixedFrames(std::optional<std::uint64_t> frames, float frameSeconds,
                                 const std::function<void()>& beforeEachFrame) {
    std::signal(SIGINT, OnInterrupt);
    std::signal(SIGTERM, OnInterrupt);
    runtime_->Boot();
    for (std::uint64_t frame = 0; !frames || frame < *frames; ++frame) {
        if (interrupted || runtime_->isQuitRequested()) {
            break;
        }
        if (beforeEachFrame) {
            beforeEachFrame();
        }
        runtime_->Step(frameSeconds);
    }
}

void PlaySession::RunHeadless(std::optional<std::uint64_t> frames) {
    constexpr float frameSeconds = 1.0f / 60.0f;
    RunFixedFrames(frames, frameSeconds);
}

}  // namespace shoal::apps
