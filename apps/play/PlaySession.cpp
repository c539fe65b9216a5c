#include "apps/play/PlaySession.h"

#include <csignal>

#include "content/scenes/GameScenes.h"
#include "engine/core/FrameDriver.h"
#include "engine/core/Log.h"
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

}  // namespace

PlaySession::PlaySession(const PlayOptions& options)
    : application_(SettingsFor(options)),
      prefs_(application_.PersistentDataPath(),
             [](const std::string& message) { engine::Log::Error(message); }) {
    platform::Platform::Install({&prefs_, &application_, nullptr, nullptr});
    runtime_ = std::make_unique<engine::Runtime>(engine::RuntimeSettings{options.seed});
    runtime_->scenes().SetBuildList(content::GameBuildList());
    runtime_->OnPauseChanged.Subscribe([this](bool) { prefs_.Save(); }).id;
    runtime_->OnQuitting.Subscribe([this] { prefs_.Save(); }).id;
}

PlaySession::~PlaySession() {
    runtime_->Shutdown();
    runtime_.reset();
    prefs_.Save();
    platform::Platform::Clear();
}

void PlaySession::RunHeadless(std::optional<std::uint64_t> frames) {
    std::signal(SIGINT, OnInterrupt);
    std::signal(SIGTERM, OnInterrupt);
    constexpr float frameSeconds = 1.0f / 60.0f;
    engine::FixedFrameDriver driver(*runtime_, frameSeconds);
    runtime_->Boot();
    for (std::uint64_t frame = 0; !frames || frame < *frames; ++frame) {
        if (interrupted || runtime_->isQuitRequested()) {
            break;
        }
        driver.Run(1);
    }
}

}  // namespace shoal::apps
