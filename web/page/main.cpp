// Shoal in the browser: the same game and publisher SDK as the desktop window, with the saved
// game, the SDK's outbox and the data folder's small files in the page's storage, web requests
// through fetch, and the picture on a WebGL2 canvas. main sets everything up, hands the frame
// loop to the browser and returns; the objects live as long as the page.
#include <emscripten.h>
#include <emscripten/html5.h>

#include <cstdint>

#include <exception>
#include <memory>
#include <string>

#include "android/ShoalJavaNatives.h"
#include "content/scenes/GameScenes.h"
#include "engine/app/DesktopApplication.h"
#include "engine/core/Log.h"
#include "engine/core/Runtime.h"
#include "engine/core/Schedulers.h"
#include "engine/java/NativeJavaBridge.h"
#include "frontend/audio/SdlSound.h"
#include "platform/Platform.h"
#include "sdk/backend/BackendSettings.h"
#include "vendors/standins/VendorStandIns.h"
#include "web/page/AccessibleMirror.h"
#include "web/page/BrowserGame.h"
#include "web/platform/BrowserEventOutbox.h"
#include "web/platform/BrowserFolderMirror.h"
#include "web/platform/BrowserPreferenceStore.h"
#include "web/platform/BrowserWebRequests.h"
#include "web/platform/LocalStorageRecords.h"
#include "web/platform/MallocText.h"
#include "web/platform/PageClock.h"

namespace {

namespace engine = shoal::engine;
namespace web = shoal::web;

// The packaged files are in the module's file system at these places (see web/page/CMakeLists).
constexpr const char* kDataFolder = "/data";
constexpr const char* kFont = "/fonts/DejaVuSans.ttf";

void ReportError(const std::string& line) {
    engine::Log::Error(line);
}

// The development backend the page was told about (index.html reads the site's config.json);
// empty when there is none.
std::string BackendUrl() {
    return web::TakeMallocText(reinterpret_cast<char*>(
                                   EM_ASM_INT({ return allocateUTF8(Module.shoalBackend || ""); })))
        .value_or("");
}

struct Page {
    // First: a person plays the page in real time, and every other part may post to it.
    engine::RealTimeScheduler scheduler;
    web::LocalStorageRecords records;
    // Before the application, which reads the device id from the folder.
    web::BrowserFolderMirror files{records, kDataFolder, {"sinks"}, ReportError};
    engine::DesktopApplication application{
        engine::ApplicationSettings{kDataFolder,
                                    {std::filesystem::path(SHOAL_CONTENT_DIR) / "resources",
                                     std::filesystem::path(SHOAL_GENERATED_RESOURCES_DIR)},
                                    SHOAL_VERSION,
                                    {}}};
    web::BrowserPreferenceStore prefs{records, ReportError};
    std::shared_ptr<web::BrowserEventOutbox> outbox =
        std::make_shared<web::BrowserEventOutbox>(records, ReportError);
    web::BrowserWebRequests web;
    std::unique_ptr<engine::Runtime> runtime;
    std::unique_ptr<engine::java::NativeJavaBridge> java;
    std::unique_ptr<shoal::vendors::VendorStandIns> vendors;
    std::unique_ptr<web::BrowserGame> game;
    std::unique_ptr<shoal::frontend::audio::SdlSound> sound;
    shoal::frontend::audio::SoundBankSynthesis synthesis{
        shoal::frontend::audio::SdlSound::SampleRate};
    std::unique_ptr<web::AccessibleMirror> mirror;
    std::string mirrored;

    void InstallPlatform() {
        shoal::platform::Platform::Install({&prefs, &application, &web, java.get(), sound.get()});
    }
};

void StartSdk(Page& page, const std::string& backendUrl) {
    if (!backendUrl.empty()) {
        shoal::sdk::BackendSettings::Current() = {backendUrl, backendUrl};
    }
    shoal::android::JavaNativesConfig natives;
    natives.dataFolder = kDataFolder;
    natives.outbox = page.outbox;
    natives.scheduler = &page.scheduler;
    natives.processMilliseconds = web::MillisecondsSincePageStarted;
    natives.backendUrl = shoal::sdk::BackendSettings::Current().configHost;
    natives.bearerToken = shoal::sdk::BackendSettings::BuiltInToken();
    natives.completedFrames = [&page] { return page.runtime->completedFrames(); };
    natives.applicationPaused = [&page] { return page.runtime->isPaused(); };
    page.java = std::make_unique<engine::java::NativeJavaBridge>();
    shoal::android::RegisterShoalJavaNatives(*page.java, natives, page.web);

    shoal::vendors::VendorStandInSettings settings;
    settings.dataFolder = kDataFolder;
    settings.backendUrl = backendUrl;
    settings.bearerToken = shoal::sdk::BackendSettings::BuiltInToken();
    settings.deviceId = page.application.DeviceUniqueIdentifier();
    settings.web = &page.web;
    page.vendors = std::make_unique<shoal::vendors::VendorStandIns>(settings);
    // The person at the page closes the test ads and answers the consent form.
    page.vendors->mediation().behaviour().showPolicy = shoal::vendors::AdShowPolicy::Player;
    page.vendors->consent().behaviour().answerPolicy = shoal::vendors::ConsentAnswerPolicy::Player;
    page.vendors->Install();
}

// How often the page's HTML copy of the screen follows the game: quick enough for a person
// listening, and a state only goes to the page when it changed.
constexpr int kMirrorIntervalMilliseconds = 500;

Page& ThePage();

void PublishAccessibleState(void*) {
    Page& page = ThePage();
    std::string state = page.mirror->State();
    if (state == page.mirrored) {
        return;
    }
    page.mirrored = std::move(state);
    EM_ASM(
        {
            if (Module.onAccessibleState) {
                Module.onAccessibleState(UTF8ToString($0));
            }
        },
        page.mirrored.c_str());
}

}  // namespace

// The page's HTML button for a game button was activated (by a screen reader, a keyboard).
extern "C" EMSCRIPTEN_KEEPALIVE int shoal_press(std::uintptr_t id) {
    return ThePage().mirror != nullptr && ThePage().mirror->Press(id) ? 1 : 0;
}

namespace {
Page& ThePage() {
    static Page page;
    return page;
}

// The start-up in steps, each a task of its own, so that the page answers between them: a
// phone spends hundreds of milliseconds on the whole at once, which the browser shows as a
// page that does not respond.
void StartTheGame(void*);
void BootTheGame(void*);
void MakeTheSounds(void*);

void ShowStartFailure(const std::string& why) {
    engine::Log::Error("the game cannot start on this page: " + why);
    EM_ASM(
        {
            if (Module.onStartFailed) {
                Module.onStartFailed(UTF8ToString($0));
            }
        },
        why.c_str());
}

// The canvas, its WebGL2 context and the renderer with its glyphs and shaders.
void OpenTheCanvas(void*) {
    Page& page = ThePage();
    try {
        page.game = std::make_unique<web::BrowserGame>(
            *page.runtime,
            std::vector<web::FlushedRecord*>{&page.prefs, page.outbox.get(), &page.files}, kFont);
    } catch (const std::exception& error) {
        ShowStartFailure(error.what());
        return;
    }
    emscripten_async_call(MakeTheSounds, nullptr, 0);
}

// One sound per task: the whole bank takes a phone a long while.
void MakeTheSounds(void*) {
    Page& page = ThePage();
    if (page.synthesis.Step()) {
        emscripten_async_call(MakeTheSounds, nullptr, 0);
        return;
    }
    // The page's audio context starts once the player first touches it (see index.html).
    page.sound = std::make_unique<shoal::frontend::audio::SdlSound>(page.synthesis.Take());
    page.InstallPlatform();
    page.runtime->OnPauseChanged.Subscribe(
        +[](bool paused) { ThePage().sound->SetPaused(paused); });
    emscripten_async_call(BootTheGame, nullptr, 0);
}

// The load hooks before the first scene: the saved game read, the wallet loaded.
void BootTheGame(void*) {
    ThePage().runtime->Boot();
    emscripten_async_call(StartTheGame, nullptr, 0);
}

void StartTheGame(void*) {
    Page& page = ThePage();
    page.game->Start();
    page.mirror = std::make_unique<web::AccessibleMirror>(*page.runtime);
    emscripten_set_interval(PublishAccessibleState, kMirrorIntervalMilliseconds, nullptr);
}

}  // namespace

// The runtime, the SDK and the platform's services; the rest follows in tasks of its own.
int main() {
    Page& page = ThePage();
    shoal::platform::Platform::InstallScheduler(&page.scheduler);
    page.runtime = std::make_unique<engine::Runtime>(engine::RuntimeSettings{1});
    StartSdk(page, BackendUrl());
    page.InstallPlatform();
    page.runtime->scenes().SetBuildList(
        shoal::content::GameBuildList(shoal::content::RegionsFolder(), {.withSdk = true}));
    page.runtime->OnPauseChanged.Subscribe(+[](bool) {
        if (ThePage().game) {
            ThePage().game->FlushSaves();
        }
    });
    emscripten_async_call(OpenTheCanvas, nullptr, 0);
    return 0;
}
