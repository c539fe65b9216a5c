// Flocking cost per frame for schools of 100, 1,000 and 10,000 fish, the uniform grid beside the
// all-pairs reference, on one core. Every school swims at the same density, so a linear method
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
    double mean = 0.0;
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

    void Swim(NeighbourSearch search, int frames) {
        area_->neighbourSearch = search;
        for (int i = 0; i < frames; ++i) {
            system_->Step(kFrame);
        }
    }

    Timing Measure(NeighbourSearch search, int frames) {
        area_->neighbourSearch = search;
        std::vector<double> micros;
        micros.reserve(static_cast<std::size_t>(frames));
        for (int i = 0; i < frames; ++i) {
            auto start = std::chrono::steady_clock::now();
            system_->Step(kFrame);
            auto end = std::chrono::steady_clock::now();
            micros.push_back(std::chrono::duration<double, std::micro>(end - start).count());
        }
        Timing timing;
        timing.frames = frames;
        for (double value : micros) {
            timing.mean += value / frames;
        }
        std::sort(micros.begin(), micros.end());
        timing.median = micros[micros.size() / 2];
        timing.p99 = micros[std::min(micros.size() - 1, micros.size() * 99 / 100)];
        return timing;
    }

  private:
    Runtime runtime_;
    SwimArea* area_ = nullptr;
    FlockingSystem* system_ = nullptr;
};

std::string Cell(const Timing& timing) {
    return fmt::format("{:>9.1f} {:>9.1f} {:>9.1f} {:>6}", timing.median, timing.p99, timing.mean,
                       timing.frames);
}

}  // namespace

int main(int argc, char** argv) {
    // --profile N [FRAMES]: only the grid for N fish, long enough to read under a profiler.
    if (argc >= 3 && std::string(argv[1]) == "--profile") {
        School school(std::max(1, std::atoi(argv[2])));
        school.Swim(NeighbourSearch::Grid, kWarmUpFrames);
        Timing grid = school.Measure(NeighbourSearch::Grid, argc > 3 ? std::atoi(argv[3]) : 2000);
        fmt::print("grid, {} fish: {}\n", argv[2], Cell(grid));
        return 0;
    }
    struct Size {
        int fish;
        int gridFrames;
        int allPairsFrames;
    };
    const Size sizes[] = {{100, 2000, 2000}, {1000, 1000, 100}, {10000, 300, 4}};
    fmt::print("Flocking cost per frame (microseconds, one core, {} warm-up frames of {:.4f} s)\n",
               kWarmUpFrames, kFrame);
    fmt::print("{:>7} | {:^36} | {:^36} | {:>9}\n", "", "uniform grid", "all pairs", "grid");
    fmt::print("{:>7} | {:>9} {:>9} {:>9} {:>6} | {:>9} {:>9} {:>9} {:>6} | {:>9}\n", "fish",
               "median", "p99", "mean", "frames", "median", "p99", "mean", "frames", "ns/fish");
    for (const Size& size : sizes) {
        School school(size.fish);
        school.Swim(NeighbourSearch::Grid, kWarmUpFrames);
        Timing grid = school.Measure(NeighbourSearch::Grid, size.gridFrames);
        Timing allPairs = school.Measure(NeighbourSearch::AllPairs, size.allPairsFrames);
        fmt::print("{:>7} | {} | {} | {:>9.1f}\n", size.fish, Cell(grid), Cell(allPairs),
                   grid.median * 1000.0 / size.fish);
        std::fflush(stdout);
    }
    fmt::print("Goal: 10,000 fish at most 2000 us per frame with the grid, growing linearly.\n");
    return 0;
}
