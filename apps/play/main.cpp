// Plays Shoal: in a window where a display exists, otherwise (or with --headless) headless from
// the start-up scene into the region played last for --frames frames (or until interrupted),
// then tells where it stopped. --screenshot draws frame --frames offscreen into a PNG instead.
#include <CLI/CLI.hpp>

#include <iostream>

#include "apps/CommandLine.h"
#include "apps/play/PlaySession.h"
#include "frontend/GameWindow.h"
#include "frontend/PlayFrontEnd.h"
#include "frontend/audio/SdlSound.h"
#include "game/presentation/SoundMute.h"
#include "game/session/Money.h"
#include "game/session/MoneyDisplayHandler.h"
#include "game/shop/SpeedUpController.h"

int main(int argc, char** argv) {
    CLI::App app{"Shoal, an idle fishing game", shoal::apps::CommandName(argv[0])};
    shoal::apps::PlayOptions options;
    std::uint64_t frames = 0;
    bool headless = false;
    app.add_option("--data-dir", options.dataFolder, "folder of the saved game (prefs.db)");
    app.add_option("--frames", frames, "run this many frames, then quit")
        ->check(shoal::apps::FrameCount());
    app.add_option("--seed", options.seed, "seed of the random source");
    app.add_flag("--headless", headless, "run without a window");
    app.add_flag(
        "--verbose", options.verbose,
        "print every log line; otherwise only errors, the details being in shoal.log in the "
        "data folder");
    app.add_option("--backend", options.backendUrl,
                   "base URL of the publisher backend, e.g. http://127.0.0.1:8787; without it "
                   "the window uses the built-in one and headless play uses no network")
        ->check(shoal::apps::BackendUrl());
    std::filesystem::path screenshot;
    std::string size = "540x960";
    app.add_option("--screenshot", screenshot, "draw frame --frames (default 120) into this PNG");
    app.add_option("--size", size, "window or picture size, WIDTHxHEIGHT");
    std::string adPolicy;
    app.add_option("--ad-policy", adPolicy,
                   "who closes test ads: player, watch, close-early or fail (default: the player "
                   "in the window, watch headless)");
    double idleFps = 0.0;
    app.add_option("--fps", idleFps,
                   "frames per second in the window while the lake only idles (nobody touches, "
                   "nothing animates), e.g. 30; default: the display's rate throughout")
        ->check(CLI::Range(1.0, 1000.0));
    std::string consentPolicy;
    app.add_option("--consent", consentPolicy,
                   "who answers the consent form: player, accept, decline or error (default: the "
                   "player in the window, accept headless)");
    if (auto exitCode = shoal::apps::ParseCommandLine(app, argc, argv)) {
        return *exitCode;
    }
    const bool window =
        !headless && screenshot.empty() && shoal::frontend::GameWindow::WhyNoDisplay().empty();
    options.adPolicy = shoal::vendors::AdShowPolicyNamed(
        adPolicy.empty() ? (window ? "player" : "watch") : adPolicy);
    options.consentPolicy = shoal::vendors::ConsentAnswerPolicyNamed(
        consentPolicy.empty() ? (window ? "player" : "accept") : consentPolicy);
    if (!options.adPolicy || !options.consentPolicy) {
        std::cerr << "--ad-policy or --consent names no policy; see --help\n";
        return 2;
    }
    if (app.count("--frames") > 0) {
        options.frames = frames;
    }
    auto pictureSize = shoal::frontend::ParsePictureSize(size);
    if (!pictureSize) {
        std::cerr << "--size wants WIDTHxHEIGHT, for example 540x960\n";
        return 2;
    }

    options.withSdk = true;
    // A person plays in real time; headless play and pictures keep to game time, and without a
    // backend named they use no network, so that what answers later answers in game time too.
    options.realTime = window;
    options.offline = !window && options.backendUrl.empty();
    // Declared first so it outlives the session, which plays through it to its end.
    std::unique_ptr<shoal::frontend::audio::SdlSound> sound;
    shoal::apps::PlaySession session(options);
    if (window) {
        // Only a window is heard: headless runs and pictures stay silent.
        sound = std::make_unique<shoal::frontend::audio::SdlSound>();
        session.UseSound(*sound);
        session.runtime()
            .OnPauseChanged.Subscribe([&sound](bool paused) { sound->SetPaused(paused); })
            .id;
    }
    if (!screenshot.empty()) {
        return shoal::frontend::TakeScreenshot(session.runtime(), *pictureSize, screenshot, [&] {
            session.RunHeadless(options.frames.value_or(120));
        });
    }
    if (!headless) {
        // F12's pictures go beside the saved game.
        // The keys do what the region's speed buttons do.
        auto speed = [&session](void (shoal::game::SpeedUpController::*change)()) {
            return [&session, change] {
                if (auto* controller =
                        session.runtime().FindObjectOfType<shoal::game::SpeedUpController>()) {
                    (controller->*change)();
                }
            };
        };
        switch (shoal::frontend::PlayInWindow(
            session.runtime(), *pictureSize, session.application().PersistentDataPath(),
            {speed(&shoal::game::SpeedUpController::AddSpeed),
             speed(&shoal::game::SpeedUpController::RemoveSpeed)},
            [] { shoal::game::SoundMute::Toggle(); }, options.frames,
            idleFps > 0.0 ? std::optional<double>(idleFps) : std::nullopt)) {
            case shoal::frontend::WindowOutcome::Played:
                return 0;
            case shoal::frontend::WindowOutcome::Failed:
                return 1;
            case shoal::frontend::WindowOutcome::NoDisplay:
                break;
        }
    }
    session.RunHeadless(options.frames);
    std::cout << "played " << session.runtime().time().frameCount << " frames, now in "
              << session.runtime().scenes().activeScene().name << " with a wallet of "
              << shoal::game::MoneyDisplayHandler::CastMoney(shoal::game::Money::Value()) << "\n";
    return 0;
}
