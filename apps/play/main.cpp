// Plays Shoal. Headless for now: runs the game from the start-up scene into the region played
// last for --frames frames (or until interrupted), then tells where it stopped.
#include <CLI/CLI.hpp>

#include <iostream>

#include "apps/play/PlaySession.h"
#include "game/session/Money.h"
#include "game/session/MoneyDisplayHandler.h"

int main(int argc, char** argv) {
    CLI::App app{"Shoal, an idle fishing game"};
    shoal::apps::PlayOptions options;
    std::uint64_t frames = 0;
    bool headless = false;
    app.add_option("--data-dir", options.dataFolder, "folder of the saved game (prefs.db)");
    app.add_option("--frames", frames, "run this many frames, then quit");
    app.add_option("--seed", options.seed, "seed of the random source");
    app.add_flag("--headless", headless, "run without a window");
    CLI11_PARSE(app, argc, argv);
    if (app.count("--frames") > 0) {
        options.frames = frames;
    }

    shoal::apps::PlaySession session(options);
    session.RunHeadless(options.frames);
    std::cout << "played " << session.runtime().time().frameCount << " frames, now in "
              << session.runtime().scenes().activeScene().name << " with a wallet of "
              << shoal::game::MoneyDisplayHandler::CastMoney(shoal::game::Money::Value()) << "\n";
    return 0;
}
