#pragma once

#include <SDL.h>

#include <cstdint>
#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "engine/core/FrameDriver.h"
#include "frontend/FrameRenderer.h"
#include "frontend/IdlePacing.h"
#include "frontend/PointerBridge.h"
#include "frontend/SdlLibraries.h"
#include "frontend/gl/OffscreenContext.h"

namespace shoal::engine {
class Runtime;
}  // namespace shoal::engine

namespace shoal::frontend {

// What `+` and `-` do; the game-speed buttons bind here once the game has them. Empty hooks
// leave the keys without effect.
struct GameSpeedHooks {
    std::function<void()> faster;
    std::function<void()> slower;
};

struct WindowOptions {
    int width = 540;
    int height = 960;
    // None: the window shows no texts (it still plays and takes input).
    std::optional<std::filesystem::path> font;
    // Where F12 writes its pictures.
    std::filesystem::path screenshotFolder = ".";
    GameSpeedHooks speed;
    // What `M` does: the game's sound off and on. Empty leaves the key without effect.
    std::function<void()> toggleMute;
    // Close after this many frames (scripted runs); none: when the player closes it.
    std::optional<std::uint64_t> frames;
    // The frame rate while the lake only idles (IdlePacing); none: always the display's.
    std::optional<double> idleFramesPerSecond;
};

// The game in a desktop window: the runtime stepped by the wall clock at the display's rate,
// drawn after every frame, fed the mouse (or touch), the keyboard and the window's focus.
class GameWindow {
  public:
    // Empty when a display looks reachable (DISPLAY or WAYLAND_DISPLAY is set); otherwise why
    // not.
    static std::string WhyNoDisplay();

    // Throws std::runtime_error when the window cannot open (no video, a font that cannot be
    // opened).
    GameWindow(engine::Runtime& runtime, WindowOptions options);
    GameWindow(const GameWindow&) = delete;
    GameWindow& operator=(const GameWindow&) = delete;
    ~GameWindow();

    // Plays until the window closes, Esc is pressed or the game asks to quit.
    void Run();

  private:
    void HandleEvent(const SDL_Event& event);
    void HandleWindowEvent(const SDL_WindowEvent& event);
    void HandleKey(const SDL_KeyboardEvent& event);
    void SetMinimised(bool minimised);
    void FollowWindowSize();
    void WriteScreenshot();
    void Present();
    // Holds an idle frame back until it has taken the idle rate's period.
    void PaceIdleFrame(std::uint64_t frameStartTicks);
    double RefreshRate() const;
    // The window's own GL context, or, where the video driver has none, one without a display
    // whose pictures are copied into the window.
    void MakeContext();
    unsigned Target();

    engine::Runtime& runtime_;
    WindowOptions options_;
    SdlLibraries libraries_;
    SDL_Window* window_ = nullptr;
    SDL_GLContext glContext_ = nullptr;
    std::optional<gl::OffscreenContext> offscreen_;
    std::unique_ptr<FrameRenderer> frame_;
    PointerBridge pointer_;
    std::optional<engine::WallClockDriver> driver_;
    SDL_Point windowSize_{0, 0};
    SDL_Point pixelSize_{0, 0};
    Viewport viewport_;
    bool minimised_ = false;
    bool quit_ = false;
    bool screenshotRequested_ = false;
    int screenshotCount_ = 0;
    IdlePacing pacing_;
    std::uint64_t lastInputTicks_ = 0;
};

}  // namespace shoal::frontend
