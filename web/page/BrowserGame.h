#pragma once

#include <SDL.h>

#include <filesystem>
#include <memory>
#include <vector>

#include "frontend/FrameRenderer.h"
#include "frontend/IdlePacing.h"
#include "frontend/PointerBridge.h"
#include "frontend/Viewport.h"

namespace shoal::engine {
class Runtime;
}  // namespace shoal::engine

namespace shoal::web {

class FlushedRecord;

// The game on the page: a WebGL2 canvas the size of the page (through SDL), one frame per
// animation frame stepped by the time that passed, the finger or mouse as the game's pointer,
// and the page's visibility as the runtime's pause. The stores kept in the page's storage (the
// saved game first) are flushed every BrowserPreferenceStore::kFlushIntervalMilliseconds and
// whenever the page is hidden or left. The drawing buffer has at most MaxPixelDensity pixels per
// CSS pixel, and an idle lake is drawn at the idle rate of Module.idleFramesPerSecond (IdlePacing;
// the page sets it from ?fps=N, or to 30 while the Battery Status API says the phone is not
// charging).
class BrowserGame {
  public:
    // A phone's full density (2.625, 3) costs its square in fill for a picture the eye barely
    // tells from 2's.
    static constexpr double MaxPixelDensity = 2.0;

    // Throws std::runtime_error when the canvas has no WebGL2 or the font cannot be opened.
    BrowserGame(engine::Runtime& runtime, std::vector<FlushedRecord*> stores,
                const std::filesystem::path& font);
    BrowserGame(const BrowserGame&) = delete;
    BrowserGame& operator=(const BrowserGame&) = delete;
    ~BrowserGame();

    // Hands the frame loop to the browser; returns at once.
    void Start();

    // What the page's lifecycle events call.
    void SetHidden(bool hidden);
    void FlushSaves();

  private:
    void Frame();
    void FollowPageSize();
    void HandleEvent(const SDL_Event& event);
    // The page's idle rate now (it may change as the battery starts or stops charging).
    void FollowIdleRate();
    // This animation frame comes too soon for the idle rate.
    bool HoldIdleFrame(double now);
    // The main thread's time in milliseconds for the frame's step, its composing and its GL
    // calls.
    void ReportFrameCost(double step, double compose, double glCalls);

    engine::Runtime& runtime_;
    const std::vector<FlushedRecord*> stores_;
    SDL_Window* window_ = nullptr;
    SDL_GLContext context_ = nullptr;
    std::unique_ptr<frontend::FrameRenderer> frame_;
    frontend::PointerBridge pointer_;
    frontend::Viewport viewport_;
    SDL_Point windowSize_{0, 0};
    SDL_Point pixelSize_{0, 0};
    double lastFrameMilliseconds_ = 0.0;
    double lastInputMilliseconds_ = 0.0;
    double idleFramesPerSecond_ = 0.0;
    frontend::IdlePacing pacing_{std::nullopt};
    bool hidden_ = false;
    bool firstFrameShown_ = false;
    double frameCostTotal_ = 0.0;
    int frameCostCount_ = 0;
};

}  // namespace shoal::web
