// Plays Shoal as fast as the machine allows: an autoplayer fishes and taps, the balance tester
// buys and merges, and a row per game minute records how the economy went.
#include <unistd.h>
#include <CLI/CLI.hpp>

#include <chrono>
#include <fstream>
#include <iostream>
#include <optional>

#include <fmt/format.h>

#include "apps/CommandLine.h"
#include "apps/play/PlaySession.h"
#include "apps/sim/AdsTally.h"
#include "apps/sim/AutoPlayer.h"
#include "apps/sim/AwayIntervals.h"
#include "apps/sim/BalanceRun.h"
#include "apps/sim/ProgressBar.h"
#include "apps/sim/SealedDataFolder.h"
#include "apps/sim/SimChart.h"
#include "apps/sim/SimRecorder.h"
#include "game/session/Level.h"
#include "game/session/Money.h"
#include "game/session/MoneyDisplayHandler.h"
#include "game/shop/GameAds.h"

// Exit code 2 means a refused ad policy, and 1 a play that stayed in the start-up scene or an
// output file that could not be written.
int main(int argc, char** argv) {
    CLI::App app{"Shoal simulator: plays the game with an autoplayer",
                 shoal::apps::CommandName(argv[0])};
    double minutes = 60.0;
    std::filesystem::path csv;
    shoal::apps::PlayOptions options;
    app.add_option("--minutes", minutes, "minutes of game time to play")
        ->check(shoal::apps::MoreThanZero());
    app.add_option("--seed", options.seed, "seed of the random source");
    app.add_option("--data-dir", options.dataFolder,
                   "folder of the saved game to play on (prefs.db); without it the play starts "
                   "fresh, is kept in memory only and reads and writes nothing of the user's data "
                   "folder");
    app.add_option("--backend", options.backendUrl,
                   "play against this development backend (http://HOST:PORT); then the run is no "
                   "longer sure to repeat. Without it the simulator uses no network: the SDK "
                   "finds no backend and plays on its packaged configuration");
    app.add_option("--csv", csv, "file for one row per game minute");
    app.add_flag(
        "--verbose", options.verbose,
        "print every log line; otherwise only errors, the details being in shoal.log in the "
        "data folder");
    std::filesystem::path chartFile;
    app.add_option("--chart", chartFile,
                   "SVG chart of the wallet, income, boats and region over game time");
    bool noAds = false;
    app.add_flag("--no-ads", noAds,
                 "play without the publisher SDK and its ads (the free-money button stays idle)");
    std::string adPolicy = "watch";
    app.add_option("--ad-policy", adPolicy,
                   "how test ads end: watch (to the end), close-early or fail (to display)");
    std::vector<std::string> awayTexts;
    app.add_option("--away", awayTexts,
                   "a time away between sessions of play (8h, 90m, 1h30m); each one more cuts the "
                   "play into equal sessions, with the game in the background for that long in "
                   "between")
        ->check(CLI::Validator(
            [](std::string& text) -> std::string {
                // CLI11 takes an empty string as acceptance and other text as the error to show.
                // Every text that gets past parsing is therefore one that ParseAwayDuration can
                // read.
                return shoal::apps::ParseAwayDuration(text) ? std::string()
                                                            : "\"" + text + "\" is not a time away";
            },
            "DURATION"));
    std::string shopper = "tester";
    app.add_option(
           "--shopper", shopper,
           "who buys and merges: tester (the region's balance tester) or sensible (a player "
           "who never waits on a button at MAX)")
        ->check(CLI::IsMember({"tester", "sensible"}));
    std::filesystem::path balanceFile;
    app.add_option(
        "--balance", balanceFile,
        "JSON file of the run for ./shoal balance's report: lakes, purchases, minutes, ads");
    if (auto exitCode = shoal::apps::ParseCommandLine(app, argc, argv)) {
        return *exitCode;
    }
    std::vector<std::chrono::seconds> absences;
    for (const std::string& text : awayTexts) {
        // The result is dereferenced untested because the option's validator has already refused
        // each text that gives none. Loosening that validator means adding a test here.
        absences.push_back(*shoal::apps::ParseAwayDuration(text));
    }
    // Counting the option, not testing the path for emptiness, makes its mere presence choose a
    // saved game.
    options.inMemory = app.count("--data-dir") == 0;
    // A fresh play keeps to a fixed calendar so that every run is the same; a saved game goes on
    // from the real time, against which its last-played stamp was written.
    const bool fresh =
        options.inMemory || !std::filesystem::exists(options.dataFolder / "prefs.db");
    // Declared ahead of the session and so destroyed after it: the session plays in this folder
    // until its own destructor has run.
    std::optional<shoal::apps::SealedDataFolder> sealed;
    if (options.inMemory) {
        sealed.emplace();
        options.dataFolder = sealed->Path();
    }
    options.withSdk = !noAds;
    // Every later answer in game time; without a backend no network and ids from the seed, so
    // the same seed plays the same game on any machine load.
    options.offline = options.backendUrl.empty();
    options.seededIds = options.offline;
    options.adPolicy = shoal::vendors::AdShowPolicyNamed(adPolicy);
    options.consentPolicy = shoal::vendors::ConsentAnswerPolicy::Accept;
    // A name that yields no policy and one that yields Player are refused alike, since nobody sits
    // at the simulator. This comes before the session is built, so nothing has been played yet.
    if (!options.adPolicy || *options.adPolicy == shoal::vendors::AdShowPolicy::Player) {
        std::cerr << "--ad-policy wants watch, close-early or fail\n";
        return 2;
    }

    // One physics step per frame, so the rod looks at the pointer exactly as often as it moves.
    constexpr float frameSeconds = 0.02f;
    // As a float, 0.02 is slightly below 0.02, so the quotient is not exact: 60 minutes give about
    // 180000.004, which rounds to 180000 frames. Rounding keeps such an error from changing the
    // count in either direction.
    const auto frames = static_cast<std::uint64_t>(std::llround(minutes * 60.0 / frameSeconds));

    shoal::apps::PlaySession session(options);
    shoal::apps::SimDeviceClock deviceClock(
        session.runtime(),
        fresh ? std::chrono::sys_days(std::chrono::January / 5 / 2026) + std::chrono::hours(9)
              : std::chrono::system_clock::now());
    // The loop reads one end per absence, so this needs at least as many entries as there are
    // absences. With two absences in 60 minutes, three equal sessions last 1200 s each, and the
    // game goes away at 1200 s and 2400 s.
    const std::vector<double> sessionEnds =
        shoal::apps::SessionEnds(minutes * 60.0, absences.size());
    std::size_t nextAbsence = 0;
    // Every ad the game asks for passes the tally on its way to the SDK.
    shoal::apps::AdsTally tally;
    // Set before the first frame runs, so that no request misses the count. GameAds holds a plain
    // pointer to this local, which is why it is cleared again further down.
    if (options.withSdk) {
        shoal::game::GameAds::Override(&tally);
    }
    shoal::apps::AutoPlayer player(session.runtime(),
                                   shopper == "sensible"
                                       ? shoal::apps::AutoPlayer::Shopping::Sensible
                                       : shoal::apps::AutoPlayer::Shopping::BalanceTester);
    shoal::apps::PurchaseLog purchases(session.runtime());
    shoal::apps::SimRecorder recorder(session.runtime(), player);
    shoal::apps::SimChart chart(minutes * 60.0);
    // Progress goes to the error stream, which leaves standard output to the summary even when it
    // is redirected to a file.
    shoal::apps::ProgressBar progress(std::cerr, ::isatty(STDERR_FILENO) == 1, minutes * 60.0);
    // Update gets this uncalled and can decide whether to build the text at all, which matters at
    // 180000 frames an hour. Finish gets the finished text.
    auto status = [] {
        return shoal::game::Level::GetCurrentLevelName() + "  wallet " +
               shoal::game::MoneyDisplayHandler::CastMoney(shoal::game::Money::Value());
    };
    const auto started = std::chrono::steady_clock::now();
    session.RunFixedFrames(frames, frameSeconds, [&] {
        recorder.Sample();
        // After the sample, so that the minute that ends a session is recorded before the night.
        if (nextAbsence < absences.size() &&
            session.runtime().time().time >= sessionEnds[nextAbsence]) {
            // The index moves on in the same expression, so each absence is spent once, and at
            // most one per callback.
            shoal::apps::StayAway(session.runtime(), deviceClock, absences[nextAbsence++]);
        }
        chart.Sample(session.runtime());
        progress.Update(session.runtime().time().time, status);
        // The player acts last, after a possible absence, so its input belongs to the frame about
        // to run and not to the time before the break.
        player.BeforeFrame();
    });
    // Takes in a minute completed after the last callback's sample. Sample records only minutes
    // not yet taken, so this extra call cannot double a row.
    recorder.Sample();
    // Adds the state at the very end by hand, so the chart closes on it whatever the last Sample
    // call did.
    chart.Add(shoal::apps::SimChart::Now(session.runtime()));
    progress.Finish(session.runtime().time().time, status());
    const std::chrono::duration<double> real = std::chrono::steady_clock::now() - started;

    // The wall time goes to the terminal, not into the summary, which repeats byte for byte.
    std::cerr << fmt::format("played in {:.1f} s of real time\n", real.count());
    recorder.PrintSummary(std::cout);
    if (!options.backendUrl.empty()) {
        std::cout << "played against " << options.backendUrl
                  << ": its answers came in real time, so another run may differ\n";
    }
    if (options.withSdk) {
        // The vendors are dereferenced only in this branch, where the session was built with the
        // SDK.
        tally.PrintSummary(std::cout, &session.vendors()->mediation());
        std::cout << "free-money taps: " << player.freeMoneyTaps() << "\n";
        // The tally is destroyed before the session, which was declared earlier. Clearing the
        // pointer here keeps the game from reaching a dead tally while the session shuts down.
        shoal::game::GameAds::Override(nullptr);
    }
    if (!csv.empty()) {
        std::ofstream file(csv);
        if (!file) {
            std::cerr << "shoal_sim: cannot write " << csv << "\n";
            return 1;
        }
        recorder.WriteCsv(file);
    }
    // Tested after the summary and the CSV are out, so a stuck run still leaves those to look at,
    // but writes no balance file or chart that could pass for a real result.
    if (session.runtime().scenes().activeScene().buildIndex == 0) {
        std::cerr << "shoal_sim: the game never left the start-up scene\n";
        return 1;
    }
    if (!balanceFile.empty()) {
        std::ofstream file(balanceFile);
        // The length comes from the runtime's clock, not from --minutes. Without the SDK the tally
        // is passed as null, which keeps a run without ads apart from one whose ads were counted
        // as zero.
        file << shoal::apps::BalanceRun::From(options.seed, session.runtime().time().time,
                                              recorder.rows(), recorder.regionEntries(),
                                              purchases.times(), options.withSdk ? &tally : nullptr)
                    .ToJson()
             << "\n";
        // Testing after the write catches a file that would not open as well as a failed write,
        // since a failed stream ignores output.
        if (!file) {
            std::cerr << "shoal_sim: cannot write " << balanceFile << "\n";
            return 1;
        }
    }
    if (!chartFile.empty()) {
        std::ofstream file(chartFile);
        if (!file) {
            std::cerr << "shoal_sim: cannot write " << chartFile << "\n";
            return 1;
        }
        chart.WriteSvg(file, fmt::format("Shoal simulation: seed {}, {:g} minutes of game time",
                                         options.seed, minutes));
    }
    return 0;
}
