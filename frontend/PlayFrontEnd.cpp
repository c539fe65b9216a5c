/*
 * Brings the game to the screen in a window or to a single PNG file, and reads a picture size from
 * text. Both ways look for a font before they create a window or advance a frame, and give up
 * without one. The window path tells a missing display, where the caller can go on headless, from
 * a missing font. The screenshot path sets the screen size, runs the frames and draws last, in
 * that order.
 */
#include "frontend/PlayFrontEnd.h"

#include <charconv>
#include <cstdio>
#include <stdexcept>

#include "engine/camera/Screen.h"
#include "engine/core/Log.h"
#include "engine/core/Runtime.h"
#include "frontend/FontLocator.h"
#include "frontend/Screenshot.h"
#include "frontend/SdlLibraries.h"

namespace shoal::frontend {
namespace {

constexpr int LargestSide = 8192;

std::optional<std::filesystem::path> FindFont() {
    FontLocator locator;
    if (auto font = locator.Find()) {
        return font;
    }
    engine::Log::Error(locator.DescribeSearch());
    return std::nullopt;
}

// `from_chars` reports empty text and numbers too large for an int as errors, and takes no leading
// blank or plus sign. It stops at the first character that is no digit, so the end is compared as
// well: "54a" reads as 54 but is refused.
std::optional<int> ParseSide(std::string_view text) {
    int value = 0;
    auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (error != std::errc() || end != text.data() + text.size() || value < 1 ||
        value > LargestSide) {
        return std::nullopt;
    }
    return value;
}

}  // namespace

std::optional<PictureSize> ParsePictureSize(const std::string& text) {
    const std::size_t cross = text.find('x');
    if (cross == std::string::npos) {
        return std::nullopt;
    }
    // The split is at the first x, so in "1x2x3" the height text is "2x3", which ParseSide
    // refuses. With nothing after the x the height is an empty view, refused too.
    auto width = ParseSide(std::string_view(text).substr(0, cross));
    auto height = ParseSide(std::string_view(text).substr(cross + 1));
    if (!width || !height) {
        return std::nullopt;
    }
    return PictureSize{*width, *height};
}

WindowOutcome PlayInWindow(engine::Runtime& runtime, PictureSize size,
                           const std::filesystem::path& pictureFolder, GameSpeedHooks speed,
                           std::function<void()> toggleMute, std::optional<std::uint64_t> frames,
                           std::optional<double> idleFramesPerSecond) {
    if (std::string why = GameWindow::WhyNoDisplay(); !why.empty()) {
        // Said to the person at the terminal, whatever the log shows there.
        std::fprintf(stderr, "%s: playing headless\n", why.c_str());
        return WindowOutcome::NoDisplay;
    }
    std::optional<std::filesystem::path> font = FindFont();
    if (!font) {
        return WindowOutcome::Failed;
    }
    WindowOptions options;
    options.width = size.width;
    options.height = size.height;
    options.font = *font;
    options.screenshotFolder = pictureFolder;
    options.speed = std::move(speed);
    options.toggleMute = std::move(toggleMute);
    options.frames = frames;
    options.idleFramesPerSecond = idleFramesPerSecond;
    // An optional, so that the window can be built inside the try and run outside it: a
    // runtime_error thrown by Run goes on to the caller instead of passing for a missing display.
    std::optional<GameWindow> window;
    try {
        window.emplace(runtime, std::move(options));
    } catch (const std::runtime_error& error) {
        std::fprintf(stderr, "%s: playing headless\n", error.what());
        return WindowOutcome::NoDisplay;
    }
    window->Run();
    return WindowOutcome::Played;
}

int TakeScreenshot(engine::Runtime& runtime, PictureSize size, const std::filesystem::path& file,
                   const std::function<void()>& runFrames) {
    std::optional<std::filesystem::path> font = FindFont();
    if (!font) {
        return 1;
    }
    // Before the first frame, so cameras and canvases are laid out for the picture.
    const Viewport viewport = Viewport::Fit(size.width, size.height);
    engine::ScreenState& screen = runtime.Facility<engine::ScreenState>();
    screen.width = viewport.screenWidth;
    screen.height = viewport.screenHeight;
    // Outside the try below, so what the game's own frames throw is not reported as a screenshot
    // error.
    runFrames();
    try {
        SdlLibraries libraries(0);
        if (auto error =
                SaveOffscreenPng(runtime, size.width, size.height, viewport, *font, file)) {
            engine::Log::Error("screenshot: " + *error);
            return 1;
        }
    } catch (const std::runtime_error& error) {
        engine::Log::Error(std::string("screenshot: ") + error.what());
        return 1;
    }
    return 0;
}

}  // namespace shoal::frontend
