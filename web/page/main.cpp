// Shoal in the browser: the same game as the desktop window, with the saved game in the page's
// storage and the picture on a WebGL2 canvas. main sets everything up, hands the frame loop to
// the browser and returns; the objects live as long as the page.
#include <emscripten.h>

#include <exception>
#include <memory>

#include "content/scenes/GameScenes.h"
#include "engine/app/DesktopApplication.h"
#include "engine/core/Log.h"
#include "engine/core/Runtime.h"
#include "frontend/audio/SdlSound.h"
#include "platform/Platform.h"
#include "web/page/BrowserGame.h"
#include "web/platform/BrowserPreferenceStore.h"
#include "web/platform/LocalStorageRecords.h"

namespace {

// The packaged files are in the module's file system at these places (see web/page/CMakeLists).
constexpr const char* kDataFolder = "/data";
constexpr const char* kFont = "/fonts/DejaVuSans.ttf";

struct Page {
    shoal::engine::DesktopApplication application{shoal::engine::ApplicationSettings{
        kDataFolder, {std::filesystem::path(SHOAL_CONTENT_DIR) / "resources"}, SHOAL_VERSION}};
    shoal::web::LocalStorageRecords records;
    shoal::web::BrowserPreferenceStore prefs{
        records, [](const std::string& line) { shoal::engine::Log::Error(line); }};
    std::unique_ptr<shoal::engine::Runtime> runtime;
    std::unique_ptr<shoal::web::BrowserGame> game;
    std::unique_ptr<shoal::frontend::audio::SdlSound> sound;
};

}  // namespace

int main() {
    static Page page;
    shoal::platform::Platform::Install({&page.prefs, &page.application, nullptr, nullptr});
    page.runtime = std::make_unique<shoal::engine::Runtime>(shoal::engine::RuntimeSettings{1});
    page.runtime->scenes().SetBuildList(
        shoal::content::GameBuildList(shoal::content::RegionsFolder(), {.withSdk = false}));
    page.runtime->OnPauseChanged.Subscribe(+[](bool) { page.prefs.Flush(); });
    try {
        page.game = std::make_unique<shoal::web::BrowserGame>(*page.runtime, page.prefs, kFont);
    } catch (const std::exception& error) {
        shoal::engine::Log::Error(std::string("the game cannot start on this page: ") +
                                  error.what());
        EM_ASM(
            {
                if (Module.onStartFailed) {
                    Module.onStartFailed(UTF8ToString($0));
                }
            },
            error.what());
        return 1;
    }
    // The page's audio context starts once the player first touches it (see index.html).
    page.sound = std::make_unique<shoal::frontend::audio::SdlSound>();
    shoal::platform::Platform::Install(
        {&page.prefs, &page.application, nullptr, nullptr, page.sound.get()});
    page.runtime->OnPauseChanged.Subscribe(+[](bool paused) { page.sound->SetPaused(paused); });
    page.game->Start();
    return 0;
}
