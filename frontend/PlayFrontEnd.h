#pragma once

#include <cstdint>
#include <filesystem>
#include <functional>
#include <optional>
#include <string>

#include "frontend/GameWindow.h"

namespace shoal::engine {
class Runtime;
}  // namespace shoal::engine

namespace shoal::frontend {

struct PictureSize {
    int width = 540;
    int height = 960;
};

// "540x960" to a size; none for anything else (or a side below 1 or above 8192).
std::optional<PictureSize> ParsePictureSize(const std::string& text);

enum class WindowOutcome {
    Played,     // the player closed the window
    NoDisplay,  // no display or no video: the caller plays headless instead
    Failed,     // a display exists but the game cannot be shown (no font): reported
};

// Plays the runtime in a window of `size` (for `frames` frames, if given), with F12's pictures
// going to `pictureFolder` and M calling `toggleMute`, at `idleFramesPerSecond` while the lake only
// idles (IdlePacing); logs why when it cannot.
WindowOutcome PlayInWindow(engine::Runtime& runtime, PictureSize size,
                           const std::filesystem::path& pictureFolder, GameSpeedHooks speed,
                           std::function<void()> toggleMute,
                           std::optional<std::uint64_t> frames = std::nullopt,
                           std::optional<double> idleFramesPerSecond = std::nullopt);

// Sets the screen size, lets `runFrames` advance the game, then draws its last frame offscreen
// and writes it to `file` as PNG. Returns the process exit code; errors are logged.
int TakeScreenshot(engine::Runtime& runtime, PictureSize size, const std::filesystem::path& file,
                   const std::function<void()>& runFrames);

}  // namespace shoal::frontend
