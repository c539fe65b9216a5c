// Plays Shoal as fast as the machine allows: an autoplayer fishes and taps, the balance tester
// buys and merges, and a row per game minute records how the economy went.
#include <CLI/CLI.hpp>

#include <chrono>
#include <fstream>
#include <iostream>

#include "apps/play/PlaySession.h"
#include "apps/sim/AutoPlayer.h"
#include "apps/sim/SimRecorder.h"

int main(int argc, char** argv) {
    CLI::App app{"Shoal simulator: plays the game with an autoplayer"};
    double minutes = 60.0;
    std::filesystem::path csv;
    shoal::apps::PlayOptions options;
    app.add_option("--minutes", minutes, "minutes of game time to play")
        ->check(CLI::PositiveNumber);
    app.add_option("--seed", options.seed, "seed of the random source");
    app.add_option("--data-dir", options.dataFolder,
                   "folder of the saved game to play on (prefs.db); without it the play starts "
                   "fresh and is kept in memory only");
    app.add_option("--csv", csv, "file for one row per game minute");
    CLI11_PARSE(app, argc, argv);
    options.inMemory = app.count("--data-dir") == 0;

    // One physics step per frame, so the rod looks at the pointer exactly as often as it moves.
    constexpr float frameSeconds = 0.02f;
    const auto frames = static_cast<std::uint64_t>(std::llround(minutes * 60.0 / frameSeconds));

    shoal::apps::PlaySession session(options);
    shoal::apps::AutoPlayer player(session.runtime());
    shoal::apps::SimRecorder recorder(session.runtime(), player);
    const auto started = std::chrono::steady_clock::now();
    session.RunFixedFrames(frames, frameSeconds, [&] {
        recorder.Sample();
        player.BeforeFrame();
    });
    recorder.Sample();
    const std::chrono::duration<double> real = std::chrono::steady_clock::now() - started;

    recorder.PrintSummary(std::cout, real.count());
    if (!csv.empty()) {
        std::ofstream file(csv);
        if (!file) {
            std::cerr << "shoal_sim: cannot write " << csv << "\n";
            return 1;
        }
        recorder.WriteCsv(file);
    }
    return 0;
}
