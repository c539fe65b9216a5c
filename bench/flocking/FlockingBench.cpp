// Flocking cost per frame for schools of 100, 1,000 and 10,000 fish: the uniform grid on the
// calling thread alone, the grid with the flocking system's worker threads, and the all-pairs
// reference on the calling thread. Every school swims at the same density, so a linear method
// costs the same per fish at every size.

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

#include <fmt/core.h>

#include "engine/core/GameObject.h"
#include "engine/core/Runtime.h"
#include "engine/flocking/FlockAgent.h"
#include "engine/flocking/FlockingSystem.h"
#include "engine/flocking/SwimArea.h"

namespace {

using shoal::engine::FlockAgent;
using shoal::engine::FlockingSystem;
using shoal::engine::GameObject;
using shoal::engine::NeighbourSearch;
using shoal::engine::Runtime;
using shoal::engine::RuntimeSettings;
using shoal::engine::SwimArea;
using shoal::engine::Vector3;

constexpr float kFrame = 1.0f / 60.0f;
constexpr int kWarmUpFrames = 120;
// Water per fish: with the default neighbour radius of 2 a fish has about ten neighbours.
constexpr float kVolumePerFish = 3.35f;
constexpr int kDepthCells = 4;

struct Timing {
    double median = 0.0;
    double p99 = 0.0;
    int frames = 0;
};

class School {
  public:
    explicit School(int fish) : runtime_(RuntimeSettings{.seed = 1}) {
        GameObject& lake = runtime_.CreateObject("lake");
        area_ = &lake.AddComponent<SwimArea>();
        int side = static_cast<int>(std::ceil(std::sqrt(fish * kVolumePerFish / kDepthCells)));
        area_->cellSize = 1.0f;
        area_->cellCountX = side;
        area_->cellCountY = kDepthCells;
        area_->cellCountZ = side;
        for (int i = 0; i < fish; ++i) {
            GameObject& object = runtime_.CreateObject("fish", &lake.transform());
            object.AddComponent<FlockAgent>().Spawn(*area_, area_->RandomPosition(), false);
        }
        system_ = &runtime_.Facility<FlockingSystem>();
    }

    int workers() const { return system_->workerThreads(); }

    void Swim(NeighbourSearch search, int frames) {
        area_->neighbourSearch = search;
        for (int i = 0; i < frames; ++i) {
            system_->Step(kFrame);
        }
    }

    Timing Measure(NeighbourSearch search, int workers, int frames) {
        area_->neighbourSearch = search;
        system_->SetWorkerThreads(workers);
        std::vector<double> micros;
        micros.reserve(static_cast<std::size_t>(frames));
        for (int i = 0; i < frames; ++i) {
            auto start = std::chrono::steady_clock::now();
            system_->Step(kFrame);
            auto end = std::chrono::steady_clock::now();
            micros.push_back(std::chrono::duration<double, std::micro>(end - start).count());
        }
        std::sort(micros.begin(), micros.end());
        return {micros[micros.size() / 2],
                micros[std::min(micros.size() - 1, micros.size() * 99 / 100)], frames};
    }

  private:
    Runtime runtime_;
    SwimArea* area_ = nullptr;
    FlockingSystem* system_ = nullptr;
};

std::string Cell(const Timing& timing) {
    return fmt::format("{:>9.1f} {:>9.1f}", timing.median, timing.p99);
}

}  // namespace

int main(int argc, char** argv) {
    // --profile N [FRAMES [WORKERS]]: only the grid for N fish (on the calling thread alone
    // unless WORKERS is given), long enough to read under a profiler.
    if (argc >= 3 && std::string(argv[1]) == "--profile") {
        School school(std::max(1, std::atoi(argv[2])));
        int frames = argc > 3 ? std::max(1, std::atoi(argv[3])) : 2000;
        int workers = argc > 4 ? std::atoi(argv[4]) : 0;
        school.Swim(NeighbourSearch::Grid, kWarmUpFrames);
        Timing grid = school.Measure(NeighbourSearch::Grid, workers, frames);
        fmt::print("grid, {} fish, 1 + {} threads: median {:.1f} us, p99 {:.1f} us, {} frames\n",
                   argv[2], workers, grid.median, grid.p99, grid.frames);
        return 0;
    }
    struct Size {
        int fish;
        int gridFrames;
        int allPairsFrames;
    };
    const Size sizes[] = {{100, 2000, 2000}, {1000, 1000, 100}, {10000, 300, 4}};
    const int workers = School(1).workers();
    fmt::print(
        "Flocking cost per frame (microseconds; {} warm-up frames of {:.4f} s; the worker "
        "column adds {} threads, one per further core)\n",
        kWarmUpFrames, kFrame, workers);
    fmt::print("{:>7} | {:^19} | {:^19} | {:^19} | {:>13} | {:>9}\n", "", "grid, 1 thread",
               fmt::format("grid, 1 + {} threads", workers), "all pairs, 1 thread", "frames",
               "grid");
    fmt::print("{:>7} | {:>9} {:>9} | {:>9} {:>9} | {:>9} {:>9} | {:>13} | {:>9}\n", "fish",
               "median", "p99", "median", "p99", "median", "p99", "grid / all", "ns/fish");
    for (const Size& size : sizes) {
        // Two schools from one seed swim alike frame for frame (workers change nothing), so
        // each way of steering is timed on its own school through the same stretch of the swim.
        School alone(size.fish);
        School shared(size.fish);
        alone.Swim(NeighbourSearch::Grid, kWarmUpFrames);
        shared.Swim(NeighbourSearch::Grid, kWarmUpFrames);
        Timing aloneTiming = alone.Measure(NeighbourSearch::Grid, 0, size.gridFrames);
        Timing sharedTiming = shared.Measure(NeighbourSearch::Grid, workers, size.gridFrames);
        Timing allPairs = alone.Measure(NeighbourSearch::AllPairs, 0, size.allPairsFrames);
        fmt::print("{:>7} | {} | {} | {} | {:>13} | {:>9.1f}\n", size.fish, Cell(aloneTiming),
                   Cell(sharedTiming), Cell(allPairs),
                   fmt::format("{} / {}", size.gridFrames, size.allPairsFrames),
                   aloneTiming.median * 1000.0 / size.fish);
        std::fflush(stdout);
    }
    fmt::print(
        "Goal: 10,000 fish at most 2000 us per frame with the grid, growing linearly. "
        "Schools under {} fish always steer on the calling thread.\n",
        shoal::engine::FlockPopulation::kSharedOutAgents);

    // How far the workers carry a big school: the whole step, gather and scatter included.
    constexpr int kBigSchool = 100000;
    constexpr int kBigFrames = 200;
    constexpr double kGoalSpeedUp = 2.5;
    School alone(kBigSchool);
    School shared(kBigSchool);
    alone.Swim(NeighbourSearch::Grid, kWarmUpFrames);
    shared.Swim(NeighbourSearch::Grid, kWarmUpFrames);
    const Timing one = alone.Measure(NeighbourSearch::Grid, 0, kBigFrames);
    const Timing many = shared.Measure(NeighbourSearch::Grid, workers, kBigFrames);
    const double speedUp = one.median / many.median;
    fmt::print(
        "{} fish, grid: 1 thread median {:.0f} us p99 {:.0f} us; 1 + {} threads median {:.0f} "
        "us p99 {:.0f} us: {:.2f}x faster ({}), p99 {} one thread's ({})\n",
        kBigSchool, one.median, one.p99, workers, many.median, many.p99, speedUp,
        speedUp >= kGoalSpeedUp ? "at least 2.5x: met" : "at least 2.5x: NOT met",
        many.p99 <= one.p99 ? "within" : "above", many.p99 <= one.p99 ? "met" : "NOT met");
    return 0;
}
