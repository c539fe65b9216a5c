// The cost of drawing one frame of the richest region at the phone's 1080 x 1920 with no
// display: the CPU time of the drawing thread per frame, split into our side (scene walk and
// batching into the draw list) and the GL calls (where the software driver also runs the vertex
// shaders, which a GPU runs itself), the wall time until the picture is done, what composing
// allocates, the mesh copies placed, the vertices sent to the vertex stage (each corner of a
// kept mesh once per copy, the still scenery and the water's grid included) and the draw calls.

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <functional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include <fmt/core.h>

#include "bench/frontend/RichestRegionOnPhone.h"
#include "bench/game/AllocationCounter.h"
#include "bench/game/RichestRegion.h"
#include "engine/core/Log.h"
#include "engine/core/Runtime.h"
#include "frontend/FontLocator.h"
#include "frontend/FrameRenderer.h"
#include "frontend/SdlLibraries.h"
#include "frontend/gl/OffscreenContext.h"
#include "game/boats/Boat.h"
#include "game/fishing/FishSwim.h"

namespace {

namespace engine = shoal::engine;
namespace frontend = shoal::frontend;

using shoal::bench::Median;
using shoal::bench::ThreadCpuMilliseconds;

constexpr int Width = shoal::bench::PhoneWidth;
constexpr int Height = shoal::bench::PhoneHeight;
// Seconds of play per step, so the 600 warm-up frames let the region play for 600 x 0.02 = 12
// seconds before anything is measured.
constexpr float Frame = 0.02f;
constexpr int WarmUpFrames = 600;
constexpr double GoalCpuMilliseconds = 2.0;
// Decides the met or NOT met of each scaled row; the CPU goal above is only printed beneath the
// first table.
constexpr double GoalMicrosecondsPerObject = 0.1;

// One row of the first table. Each figure is the median of its own series, so the values of a row
// may come from different frames, and compose and glCalls need not add up to anything measured in
// one frame. Times are in milliseconds, the rest are counts per frame.
struct Figures {
    std::string renderer;
    double compose = 0.0;
    double glCalls = 0.0;
    double wall = 0.0;
    double allocations = 0.0;
    double copies = 0.0;
    double vertices = 0.0;
    double drawCalls = 0.0;
};

// Steps, composes and draws the game `frames` times, which must be at least 1 because Median
// cannot take an empty series. The context comes before the renderer so that it is destroyed after
// it, while the renderer's GL objects can still be released.
Figures MeasureGl(engine::Runtime& runtime, const std::filesystem::path& font, int frames) {
    frontend::gl::OffscreenContext context;
    frontend::FrameRenderer frame(font);
    const frontend::Viewport viewport = frontend::Viewport::Fit(Width, Height);
    const unsigned target = frame.gpu().PictureTarget(Width, Height);
    Figures figures{"OpenGL ES 3.0 (llvmpipe)"};
    std::vector<double> compose, glCalls, wall, allocated, copies, vertices, calls;
    for (int i = 0; i < frames; ++i) {
        // Stepped before any clock is read, so the game's own work is in none of the figures.
        runtime.Step(Frame);
        const double composeStart = ThreadCpuMilliseconds();
        const auto wallStart = std::chrono::steady_clock::now();
        // Counts without recording stacks. The count is open only around Compose, so neither the
        // game's step nor the GL calls add to it.
        shoal::bench::AllocationCounter::Start(false);
        const frontend::DrawList& list = frame.Compose(runtime, viewport);
        // Stop runs before push_back does, so the growth of this vector is not counted as an
        // allocation of Compose.
        allocated.push_back(static_cast<double>(shoal::bench::AllocationCounter::Stop()));
        // One reading ends the compose time and starts the GL time, so no work falls between the
        // two.
        const double drawStart = ThreadCpuMilliseconds();
        frame.Draw(viewport, target);
        const double drawEnd = ThreadCpuMilliseconds();
        // The software driver rasterises on its own threads; wait for them for the wall time.
        frame.gpu().Finish();
        compose.push_back(drawStart - composeStart);
        glCalls.push_back(drawEnd - drawStart);
        // Runs from before Compose until Finish has returned, so unlike the two CPU times it
        // includes the wait for the driver.
        wall.push_back(
            std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - wallStart)
                .count());
        // Adds up the copies over the batches: batches of 10, 4 and 1 instances place 15 copies.
        double placed = 0.0;
        for (const frontend::MeshBatch& batch : list.meshes) {
            placed += static_cast<double>(batch.instances.size());
        }
        copies.push_back(placed);
        vertices.push_back(static_cast<double>(frame.gpu().vertices()));
        calls.push_back(frame.gpu().drawCalls());
    }
    figures.compose = Median(compose);
    figures.glCalls = Median(glCalls);
    figures.wall = Median(wall);
    figures.allocations = Median(allocated);
    figures.copies = Median(copies);
    figures.vertices = Median(vertices);
    figures.drawCalls = Median(calls);
    return figures;
}

// Compose alone (no GL) with the region's fish multiplied `fishTimes` and its boats `boatTimes`:
// the copies stand beside their originals and are never stepped, so only the walk grows.
struct ScaledCompose {
    // Names the multipliers, such as "16x fish, 1x boats".
    std::string scene;
    std::size_t objects = 0;
    double microsecondsPerObject = 0.0;
    double allocations = 0.0;
};

// Makes times - 1 copies of each original, so that `times` counts the original too: 16 adds 15
// copies and 1 adds none. The list of originals must be complete before the call, so that new
// copies are not copied in turn.
void Multiply(engine::Runtime& runtime, const std::vector<engine::GameObject*>& originals,
              int times) {
    for (engine::GameObject* original : originals) {
        for (int copy = 1; copy < times; ++copy) {
            // Lays the copies out in rows of nine, 0.37 apart along x, with the rows 0.41 apart
            // along z. Copy 9 stands at (0, 0, 0.41) from its original and copy 10 at (0.37, 0,
            // 0.41). Place (0, 0, 0) is the original's own, which the loop skips by starting at 1.
            const engine::Vector3 aside(0.37f * static_cast<float>(copy % 9), 0.0f,
                                        0.41f * static_cast<float>(copy / 9));
            runtime.Instantiate(*original, original->transform().position() + aside,
                                original->transform().rotation(), original->transform().parent());
        }
    }
}

// Takes a snapshot of the objects that carry a T. Multiply adds objects to the runtime while it
// works, so it goes through this separate list and not the runtime's own.
template <class T>
std::vector<engine::GameObject*> ObjectsOf(engine::Runtime& runtime) {
    std::vector<engine::GameObject*> objects;
    for (T* component : runtime.ListOf<T>()) {
        objects.push_back(&component->gameObject());
    }
    return objects;
}

// Boots a fresh region on every call, so the copies made for one row are not in the next. Nothing
// steps the runtime once the copies exist, so every measured frame composes the same unmoving
// scene.
ScaledCompose MeasureScaledCompose(const std::filesystem::path& font, int fishTimes, int boatTimes,
                                   int frames) {
    shoal::bench::RichestRegionOnPhone play(Frame, WarmUpFrames);
    frontend::SdlLibraries libraries(0);
    frontend::gl::OffscreenContext context;
    frontend::FrameRenderer frame(font);
    engine::Runtime& runtime = play.runtime();
    Multiply(runtime, ObjectsOf<shoal::game::FishSwim>(runtime), fishTimes);
    Multiply(runtime, ObjectsOf<shoal::game::Boat>(runtime), boatTimes);
    const frontend::Viewport viewport = frontend::Viewport::Fit(Width, Height);
    frame.Compose(runtime, viewport);  // the lists and buffers settle
    std::vector<double> compose, allocated;
    for (int i = 0; i < frames; ++i) {
        const double started = ThreadCpuMilliseconds();
        shoal::bench::AllocationCounter::Start(false);
        frame.Compose(runtime, viewport);
        allocated.push_back(static_cast<double>(shoal::bench::AllocationCounter::Stop()));
        compose.push_back(ThreadCpuMilliseconds() - started);
    }
    ScaledCompose result;
    result.scene = fmt::format("{}x fish, {}x boats", fishTimes, boatTimes);
    // Counts every object of the runtime, not just the fish and boats, and is read after the
    // copies were made.
    result.objects = runtime.objectCount();
    // Milliseconds times 1000 gives microseconds, shared among the objects: a median of 0.5 ms
    // over 10,000 objects is 0.05 us each, within the goal of 0.1.
    result.microsecondsPerObject = Median(compose) * 1000.0 / static_cast<double>(result.objects);
    result.allocations = Median(allocated);
    return result;
}

// Takes the first --render-frames= argument and ignores the others. Text that is no number reads
// as 0 and is raised to 1, which keeps the measured series from being empty.
int FramesFrom(int argc, char** argv) {
    for (int i = 1; i < argc; ++i) {
        const std::string_view argument = argv[i];
        if (argument.starts_with("--render-frames=")) {
            // The option's name with its equals sign is 16 characters long, so the number starts
            // there.
            return std::max(1, std::atoi(argv[i] + 16));
        }
    }
    return 120;
}

}  // namespace

int main(int argc, char** argv) {
    const int frames = FramesFrom(argc, argv);
    engine::Log::SetConsoleLevel(engine::LogType::Error);
    const auto font = frontend::FontLocator().Find();
    if (!font) {
        fmt::print(stderr, "render bench: no font\n");
        return 1;
    }
    std::vector<Figures> results;
    {
        // Scoped so that this game is gone before the scaled runs build theirs. The platform is
        // shared by the whole process, and a game destroyed later would clear the one that its
        // successor had installed.
        shoal::bench::RichestRegionOnPhone play(Frame, WarmUpFrames);
        frontend::SdlLibraries libraries(0);
        results.push_back(MeasureGl(play.runtime(), *font, frames));
    }

    fmt::print("\nShoal renderer: {} at {} x {} with no display, {} frames, medians\n",
               shoal::bench::RichestRegion, Width, Height, frames);
    fmt::print("{:<28}{:>18}{:>18}{:>10}{:>16}{:>13}{:>10}{:>12}\n", "renderer", "CPU ms: compose",
               "CPU ms: GL calls", "wall ms", "compose allocs", "mesh copies", "vertices",
               "draw calls");
    for (const Figures& figures : results) {
        fmt::print("{:<28}{:>18.2f}{:>18.2f}{:>10.2f}{:>16.0f}{:>13.0f}{:>10.0f}{:>12.0f}\n",
                   figures.renderer, figures.compose, figures.glCalls, figures.wall,
                   figures.allocations, figures.copies, figures.vertices, figures.drawCalls);
    }
    fmt::print(
        "goals: CPU side of a frame (compose, and GL calls on a GPU) at most {:.0f} ms; at "
        "most 30 draw calls\n",
        GoalCpuMilliseconds);

    fmt::print("\nCompose alone with more on the lake ({} frames, medians)\n", frames);
    fmt::print("{:<24}{:>10}{:>16}{:>16}\n", "scene", "objects", "us per object", "compose allocs");
    // The first row is the plain region; the others grow the fish or the boats alone. A steady
    // time per object down the rows means that composing grows in line with the scene.
    for (const auto& [fishTimes, boatTimes] : {std::pair{1, 1}, {16, 1}, {64, 1}, {1, 12}}) {
        const ScaledCompose scaled = MeasureScaledCompose(*font, fishTimes, boatTimes, frames);
        // A median of exactly 0 means that more than half of the frames allocated nothing, so a
        // rare allocation does not fail the row.
        const bool met =
            scaled.microsecondsPerObject <= GoalMicrosecondsPerObject && scaled.allocations == 0.0;
        fmt::print("{:<24}{:>10}{:>16.3f}{:>16.0f}   {}\n", scaled.scene, scaled.objects,
                   scaled.microsecondsPerObject, scaled.allocations, met ? "met" : "NOT met");
    }
    fmt::print("goals: compose at most {:.1f} us per object of the scene, no allocation\n",
               GoalMicrosecondsPerObject);
    return 0;
}
