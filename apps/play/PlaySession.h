#pragma once

#include <cstdint>
#include <filesystem>
#include <memory>
#include <optional>

#include "engine/app/DesktopApplication.h"
#include "engine/core/Runtime.h"
#include "engine/storage/SqlitePreferenceStore.h"

namespace shoal::apps {

struct PlayOptions {
    std::filesystem::path dataFolder;  // empty: the XDG data folder
    std::optional<std::uint64_t> frames;
    std::uint32_t seed = 1;
};

// One launch of the game: the application facts, the preference store in the data folder, and a
// runtime over the game's build list. Pausing and quitting flush the store.
class PlaySession {
  public:
    explicit PlaySession(const PlayOptions& options);
    ~PlaySession();

    engine::Runtime& runtime() { return *runtime_; }
    engine::DesktopApplication& application() { return application_; }
    // Runs headless: the given number of frames at 60 per second of game time, or until a quit
    // is requested.
    void RunHeadless(std::optional<std::uint64_t> frames);

  private:
    engine::DesktopApplication application_;
    engine::SqlitePreferenceStore prefs_;
    std::unique_ptr<engine::Runtime> runtime_;
};

}  // namespace shoal::apps
