// The richest region's frame as the page spends it, in the native build: the main thread's time
// for stepping the game one frame and issuing that frame's draw calls (composing the draw list,
// then the GL calls) at the phone's 1080 x 1920, medians over the frames after a warm-up. The
// main thread's CPU time is the figure: the software driver's resolve of the multisampled picture
// waits for its rasterising threads, a wait that a GPU, or the browser's GPU process beside the
// page, does not put on the main thread; the wall time, wait included, comes beside it.
// web/tests/browser/frame-cost-bench.cjs runs this beside the page, with the page's frame
// interval as the step, and prints both builds; this prints one JSON line.
//
// usage: shoal_native_frame [--frames=N] [--warm-up=N] [--frame-milliseconds=X]

#include <chrono>
#include <cstdlib>
#include <string>
#include <string_view>
#include <vector>

#include <fmt/core.h>

#include "bench/frontend/RichestRegionOnPhone.h"
#include "bench/game/RichestRegion.h"
#include "engine/core/Log.h"
#include "frontend/FontLocator.h"
#include "frontend/FrameRenderer.h"
#include "frontend/SdlLibraries.h"
#include "frontend/gl/OffscreenContext.h"

namespace {

namespace engine = shoal::engine;
namespace frontend = shoal::frontend;
using shoal::bench::Median;
using shoal::bench::ThreadCpuMilliseconds;

struct Options {
    int frames = 600;
    int warmUp = 300;
    // The browser's animation frames on a 60 Hz screen.
    double frameMilliseconds = 1000.0 / 60.0;
};

// The value of `--name=value` in `argument`, if it is that option.
const char* OptionValue(std::string_view argument, std::string_view name) {
    if (argument.size() > name.size() + 1 && argument.starts_with(name) &&
        argument[name.size()] == '=') {
        return argument.data() + name.size() + 1;
    }
    return nullptr;
}

bool Parse(int argc, char** argv, Options& options) {
    for (int i = 1; i < argc; ++i) {
        const std::string_view argument = argv[i];
        if (const char* value = OptionValue(argument, "--frames")) {
            options.frames = std::atoi(value);
        } else if (const char* value = OptionValue(argument, "--warm-up")) {
            options.warmUp = std::atoi(value);
        } else if (const char* value = OptionValue(argument, "--frame-milliseconds")) {
            options.frameMilliseconds = std::atof(value);
        } else {
            fmt::print(stderr, "native frame bench: unknown argument \"{}\"\n", argument);
            return false;
        }
    }
    if (options.frames < 1 || options.warmUp < 0 || !(options.frameMilliseconds > 0.0)) {
        fmt::print(stderr, "native frame bench: frames, warm-up and frame time must be positive\n");
        return false;
    }
    return true;
}

}  // namespace

int main(int argc, char** argv) {
    Options options;
    if (!Parse(argc, argv, options)) {
        return 2;
    }
    engine::Log::SetConsoleLevel(engine::LogType::Error);
    const auto font = frontend::FontLocator().Find();
    if (!font) {
        fmt::print(stderr, "native frame bench: no font\n");
        return 1;
    }
    const float frameSeconds = static_cast<float>(options.frameMilliseconds / 1000.0);
    std::vector<double> step, compose, glCalls, frame, wall;
    {
        shoal::bench::RichestRegionOnPhone play(frameSeconds, options.warmUp);
        frontend::SdlLibraries libraries(0);
        frontend::gl::OffscreenContext context;
        frontend::FrameRenderer renderer(*font);
        const frontend::Viewport& viewport = play.viewport();
        const unsigned target =
            renderer.gpu().PictureTarget(shoal::bench::PhoneWidth, shoal::bench::PhoneHeight);
        for (int i = 0; i < options.frames; ++i) {
            const auto wallStart = std::chrono::steady_clock::now();
            const double start = ThreadCpuMilliseconds();
            play.runtime().Step(frameSeconds);
            const double stepped = ThreadCpuMilliseconds();
            renderer.Compose(play.runtime(), viewport);
            const double composed = ThreadCpuMilliseconds();
            renderer.Draw(viewport, target);
            const double drawn = ThreadCpuMilliseconds();
            wall.push_back(std::chrono::duration<double, std::milli>(
                               std::chrono::steady_clock::now() - wallStart)
                               .count());
            // Each frame starts with the driver idle, as a page's does when its GPU keeps up.
            renderer.gpu().Finish();
            step.push_back(stepped - start);
            compose.push_back(composed - stepped);
            glCalls.push_back(drawn - composed);
            frame.push_back(drawn - start);
        }
    }
    fmt::print(
        "{{\"region\": \"{}\", \"width\": {}, \"height\": {}, \"frames\": {}, \"warmUp\": {}, "
        "\"frameMilliseconds\": {:.3f}, \"step\": {:.4f}, \"compose\": {:.4f}, "
        "\"glCalls\": {:.4f}, \"frame\": {:.4f}, \"wall\": {:.4f}}}\n",
        shoal::bench::RichestRegion, shoal::bench::PhoneWidth, shoal::bench::PhoneHeight,
        options.frames, options.warmUp, options.frameMilliseconds, Median(step), Median(compose),
        Median(glCalls), Median(frame), Median(wall));
    return 0;
}
