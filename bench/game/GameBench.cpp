// The cost of one frame of the richest region (every fish group bought, every lane full) on one
// core, and the heap allocations per frame once play is steady: once with the player fishing
// through the pointer, once with the lake left to the boats. `--where` also names the places
// that allocate during the measured frames.

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdlib>
#include <string>
#include <string_view>
#include <vector>

#include <fmt/core.h>

#include "apps/sim/AutoPlayer.h"
#include "bench/game/AllocationCounter.h"
#include "bench/game/RichestRegion.h"
#include "content/scenes/GameScenes.h"
#include "content/scenes/RegionData.h"
#include "engine/core/Log.h"
#include "engine/core/Runtime.h"
#include "engine/storage/InMemoryPreferenceStore.h"
#include "game/boats/BoatEllipseCase.h"
#include "game/boats/BoatEllipseMoverCreator.h"
#include "game/fishing/AgentAdder.h"
#include "platform/Platform.h"

namespace {

using shoal::bench::AllocationCounter;
using shoal::bench::SeedRichestRegion;
namespace content = shoal::content;
namespace engine = shoal::engine;
namespace game = shoal::game;

// Simulated seconds handed to each Step, not a measured time; the report multiplies it by 1000 and
// prints 20 ms.
constexpr float Frame = 0.02f;
constexpr double GoalMedianMicroseconds = 50.0;
constexpr std::size_t SitesShown = 12;
constexpr std::size_t FramesPerSite = 7;

struct Options {
    int warmUpFrames = 3000;
    int measuredFrames = 5000;
    bool where = false;
};

struct Result {
    std::string scenario;
    double median = 0.0;
    double p99 = 0.0;
    double mean = 0.0;
    double allocationsPerFrame = 0.0;
    // A percentage of the measured frames, not a count: 50 allocating frames out of 5000 give 1.0.
    double framesAllocating = 0.0;
    std::uint64_t mostInAFrame = 0;
    // Frames that made no object (no fish hauled in, no effect started), and what they allocated.
    int steadyFrames = 0;
    std::uint64_t steadyAllocations = 0;
    int fish = 0;
    int boats = 0;
    std::vector<AllocationCounter::Site> sites;
};

// Nearest-rank percentile, so the result is a time that was really measured, with no
// interpolation. With 5000 samples, 0.5 gives rank 2500 and index 2499, and 0.99 gives rank 4950
// and index 4949. `sorted` must be ascending and must hold at least one value, since size() - 1
// wraps around on an empty vector.
double Percentile(const std::vector<double>& sorted, double fraction) {
    const auto rank =
        static_cast<std::size_t>(std::ceil(fraction * static_cast<double>(sorted.size())));
    return sorted[std::min(sorted.size() - 1, rank == 0 ? 0 : rank - 1)];
}

// Runs one scenario from boot to shutdown on a store and a runtime of its own. Both scenarios
// start from the same seeded save and the same random seed, so playerFishing is the only input
// that differs between them.
Result Measure(const content::RegionData& region, bool playerFishing, const Options& options) {
    Result result;
    result.scenario = playerFishing ? "player fishing" : "boats only";
    engine::InMemoryPreferenceStore prefs;
    SeedRichestRegion(prefs, region);
    // The platform gets the address of the local store, so `prefs` has to stay alive until Clear
    // below. It is seeded first so that the save is complete before Boot.
    shoal::platform::Platform::Install({&prefs, nullptr, nullptr, nullptr});
    {
        // The inner block destroys the player and the runtime before Platform::Clear runs and
        // before `prefs` goes away.
        engine::Runtime runtime(engine::RuntimeSettings{.seed = 1});
        runtime.scenes().SetBuildList(content::GameBuildList());
        shoal::apps::AutoPlayer player(runtime, shoal::apps::AutoPlayer::Shopping::None);
        runtime.Boot();
        auto frame = [&] {
            if (playerFishing) {
                player.BeforeFrame();
            }
        };
        // These frames are stepped exactly like the measured ones but neither timed nor counted,
        // which keeps the cost of start-up out of the results.
        for (int i = 0; i < options.warmUpFrames; ++i) {
            frame();
            runtime.Step(Frame);
        }

        std::vector<double> micros;
        micros.reserve(static_cast<std::size_t>(options.measuredFrames));
        std::uint64_t allocations = 0;
        int framesAllocating = 0;
        for (int i = 0; i < options.measuredFrames; ++i) {
            // The player's input is made before the counter and the clock start, so the automatic
            // player's own work is not charged to the game.
            frame();
            // Read before the step and compared after it: an unchanged total means the frame made
            // no object and counts as steady.
            const std::uint64_t creations = runtime.creations();
            // The counter is started outside the two clock readings, so the time covers Step
            // without Start and Stop. With --where, keeping the call stacks happens during the
            // step, so those runs also time that work.
            AllocationCounter::Start(options.where);
            const auto started = std::chrono::steady_clock::now();
            runtime.Step(Frame);
            const auto ended = std::chrono::steady_clock::now();
            const std::uint64_t made = AllocationCounter::Stop();
            if (runtime.creations() == creations) {
                ++result.steadyFrames;
                result.steadyAllocations += made;
            }
            micros.push_back(std::chrono::duration<double, std::micro>(ended - started).count());
            allocations += made;
            framesAllocating += made > 0 ? 1 : 0;
            result.mostInAFrame = std::max(result.mostInAFrame, made);
        }
        // Percentile needs ascending order; the mean below does not depend on it.
        std::sort(micros.begin(), micros.end());
        const double frames = static_cast<double>(options.measuredFrames);
        result.median = Percentile(micros, 0.5);
        result.p99 = Percentile(micros, 0.99);
        double total = 0.0;
        for (double value : micros) {
            total += value;
        }
        result.mean = total / frames;
        result.allocationsPerFrame = static_cast<double>(allocations) / frames;
        result.framesAllocating = 100.0 * framesAllocating / frames;
        if (options.where) {
            // Taking the sites also forgets them, so the second scenario's list does not mix in
            // stacks from the first.
            result.sites = AllocationCounter::TakeSites(FramesPerSite);
        }
        // Fish and boats are counted while the runtime still holds its objects, after the last
        // measured frame, so they describe the scene as it stood at the end of the run.
        result.fish = runtime.FindObjectOfType<game::AgentAdder>()->CountFish();
        for (game::BoatEllipseCase* lane :
             runtime.FindObjectOfType<game::BoatEllipseMoverCreator>()->Lanes()) {
            result.boats += static_cast<int>(lane->boats.size());
        }
        runtime.Shutdown();
    }
    shoal::platform::Platform::Clear();
    return result;
}

Options Parse(int argc, char** argv) {
    Options options;
    for (int i = 1; i < argc; ++i) {
        const std::string_view argument = argv[i];
        if (argument == "--where") {
            options.where = true;
        } else if (argument.starts_with("--frames=")) {
            // 9 is the length of "--frames=". atoi gives 0 for text that is not a number, and the
            // lower bound turns that into 1, so "--frames=abc" measures one frame. Measure relies
            // on this minimum: it divides by the frame count and takes percentiles of the samples.
            options.measuredFrames = std::max(1, std::atoi(argv[i] + 9));
        }
        // Other arguments belong to the other benchmarks that ./shoal bench runs.
    }
    return options;
}

void PrintSites(const Result& result) {
    fmt::print("\nWhere the {} frames allocate (top {} call stacks, innermost first):\n",
               result.scenario, SitesShown);
    // The list arrives with the most frequent stack first, so stopping at SitesShown drops the
    // rarest ones.
    for (std::size_t i = 0; i < result.sites.size() && i < SitesShown; ++i) {
        const AllocationCounter::Site& site = result.sites[i];
        fmt::print("  {} allocations\n", site.count);
        for (const std::string& frame : site.frames) {
            fmt::print("      {}\n", frame.substr(0, 150));
        }
    }
}

}  // namespace

int main(int argc, char** argv) {
    const Options options = Parse(argc, argv);
    engine::Log::SetConsoleLevel(engine::LogType::Error);
    const content::RegionData region = shoal::bench::LoadRichestRegion();
    // Elements of a braced list are evaluated from left to right, so the player's run finishes,
    // and clears the platform, before the boats' run installs its own store.
    std::vector<Result> results{Measure(region, true, options), Measure(region, false, options)};

    fmt::print(
        "\nShoal game frame: {} with every fish group bought and every lane full ({} fish, "
        "{} boats), {} ms per frame, {} frames measured after {} of warm-up\n",
        region.name, results.front().fish, results.front().boats, Frame * 1000.0f,
        options.measuredFrames, options.warmUpFrames);
    fmt::print("{:<16}{:>11}{:>10}{:>10}{:>14}{:>19}{:>13}\n", "scenario", "median us", "p99 us",
               "mean us", "allocs/frame", "frames allocating", "most/frame");
    for (const Result& result : results) {
        fmt::print("{:<16}{:>11.1f}{:>10.1f}{:>10.1f}{:>14.3f}{:>18.1f}%{:>13}\n", result.scenario,
                   result.median, result.p99, result.mean, result.allocationsPerFrame,
                   result.framesAllocating, result.mostInAFrame);
    }
    fmt::print(
        "goals: median at most {:.0f} us; no allocation in a steady frame (one that makes no "
        "object)\n",
        GoalMedianMicroseconds);
    fmt::print("{:<16}{:>16}{:>16}{:>14}\n", "scenario", "median goal", "steady frames",
               "their allocs");
    for (const Result& result : results) {
        const bool fast = result.median <= GoalMedianMicroseconds;
        // Without the check on steadyFrames, a run in which every frame made an object would have
        // zero steady allocations and pass without having tested anything.
        const bool still = result.steadyFrames > 0 && result.steadyAllocations == 0;
        fmt::print("{:<16}{:>16}{:>16}{:>14}   {}\n", result.scenario, fast ? "met" : "NOT met",
                   result.steadyFrames, result.steadyAllocations,
                   still ? "no allocation: met" : "no allocation: NOT met");
    }
    if (options.where) {
        for (const Result& result : results) {
            PrintSites(result);
        }
    }
    // A missed goal shows only in the printed text; the exit code stays 0.
    return 0;
}
