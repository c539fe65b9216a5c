#include "web/page/BrowserGame.h"

#include <SDL_ttf.h>
#include <emscripten.h>
#include <emscripten/html5.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <optional>
#include <stdexcept>
#include <string>
#include <utility>

#include "engine/camera/Screen.h"
#include "engine/core/Log.h"
#include "engine/core/Runtime.h"
#include "engine/input/InputSystem.h"
#include "frontend/UiAnimation.h"
#include "web/platform/BrowserPreferenceStore.h"

namespace shoal::web {
namespace {

// A frame after a long gap (a tab in the background) counts as this much: the runtime clamps
// game time anyway, and a real-time wait should not leap.
constexpr double LongestFrameMilliseconds = 250.0;
constexpr int FrameCostWindow = 120;
// Animation frames come at the display's rate with some jitter; one a little early for the idle
// period still counts as on time, or 30 a second on a 60 Hz display would become 20.
constexpr double IdleFrameToleranceMilliseconds = 4.0;

EM_BOOL OnVisibility(int, const EmscriptenVisibilityChangeEvent* event, void* game) {
    static_cast<BrowserGame*>(game)->SetHidden(event->hidden != 0);
    return EM_FALSE;
}

void FlushOnLeave(BrowserGame* game) {
    game->FlushSaves();
}

}  // namespace

BrowserGame::BrowserGame(engine::Runtime& runtime, std::vector<FlushedRecord*> stores,
                         const std::filesystem::path& font)
    : runtime_(runtime), stores_(std::move(stores)), pointer_(runtime) {
    if (SDL_Init(SDL_INIT_VIDEO) != 0 || TTF_Init() != 0) {
        throw std::runtime_error(std::string("SDL cannot start: ") + SDL_GetError());
    }
    // Touches reach SDL as fingers and as the left mouse button; the pointer follows the
    // button alone, so one touch is one press.
    SDL_SetHint(SDL_HINT_TOUCH_MOUSE_EVENTS, "1");
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_ES);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 0);
    SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, 0);
    // Without SDL's high-density mode: the window's size is the drawing buffer's, whose density
    // FollowPageSize chooses, and the canvas's CSS size is set beside it.
    window_ = SDL_CreateWindow("Shoal", 0, 0, 360, 640, SDL_WINDOW_OPENGL | SDL_WINDOW_RESIZABLE);
    if (window_ == nullptr) {
        throw std::runtime_error(std::string("no canvas: ") + SDL_GetError());
    }
    context_ = SDL_GL_CreateContext(window_);
    if (context_ == nullptr) {
        SDL_DestroyWindow(window_);
        throw std::runtime_error(std::string("no WebGL2 on this page: ") + SDL_GetError());
    }
    frame_ = std::make_unique<frontend::FrameRenderer>(font);
    FollowPageSize();
    emscripten_set_visibilitychange_callback(this, EM_FALSE, OnVisibility);
    // A page being left (closed, reloaded, or put into the back-forward cache) says so with
    // pagehide, which html5.h has no callback for.
    EM_ASM(
        {
            const flush = wasmTable.get($0);
            window.addEventListener(
                "pagehide", function() { flush($1); });
        },
        reinterpret_cast<std::intptr_t>(FlushOnLeave), this);
    // The idle rate: ?fps=N as the window's --fps, else 30 while the
    // battery discharges where the page may know it.
    EM_ASM({
        const asked = Number(new URLSearchParams(location.search).get("fps"));
        if (asked > 0) {
            Module.idleFramesPerSecond = asked;
            return;
        }
        if (!navigator.getBattery) {
            return;
        }
        navigator.getBattery()
            .then(function(battery) {
                const follow = function() {
                    Module.idleFramesPerSecond = battery.charging ? 0 : 30;
                };
                follow();
                battery.addEventListener("chargingchange", follow);
            })
            .catch(function(){});
    });
    emscripten_set_interval([](void* game) { static_cast<BrowserGame*>(game)->FlushSaves(); },
                            BrowserPreferenceStore::kFlushIntervalMilliseconds, this);
}

BrowserGame::~BrowserGame() {
    frame_.reset();
    SDL_GL_DeleteContext(context_);
    SDL_DestroyWindow(window_);
}

void BrowserGame::Start() {
    if (!runtime_.isBooted()) {
        runtime_.Boot();
    }
    lastFrameMilliseconds_ = emscripten_get_now();
    // 0 frames per second: one frame per animation frame, as the browser paces them.
    emscripten_set_main_loop_arg([](void* game) { static_cast<BrowserGame*>(game)->Frame(); }, this,
                                 0, EM_FALSE);
}

void BrowserGame::SetHidden(bool hidden) {
    if (hidden == hidden_) {
        return;
    }
    hidden_ = hidden;
    if (hidden) {
        pointer_.Release();
        FlushSaves();
    }
    runtime_.SetFocused(!hidden);
    runtime_.SetPaused(hidden);
    // The time spent hidden is not a frame.
    lastFrameMilliseconds_ = emscripten_get_now();
}

void BrowserGame::FlushSaves() {
    for (FlushedRecord* store : stores_) {
        store->Flush();
    }
}

void BrowserGame::FollowPageSize() {
    double cssWidth = 0.0;
    double cssHeight = 0.0;
    emscripten_get_element_css_size("#stage", &cssWidth, &cssHeight);
    cssWidth = std::max(1.0, std::floor(cssWidth));
    cssHeight = std::max(1.0, std::floor(cssHeight));
    const double density = std::min(emscripten_get_device_pixel_ratio(), MaxPixelDensity);
    const SDL_Point wanted{std::max(1, static_cast<int>(cssWidth * density)),
                           std::max(1, static_cast<int>(cssHeight * density))};
    if (wanted.x != windowSize_.x || wanted.y != windowSize_.y) {
        SDL_SetWindowSize(window_, wanted.x, wanted.y);
        emscripten_set_element_css_size("#canvas", cssWidth, cssHeight);
    }
    SDL_GetWindowSize(window_, &windowSize_.x, &windowSize_.y);
    SDL_GL_GetDrawableSize(window_, &pixelSize_.x, &pixelSize_.y);
    viewport_ = frontend::Viewport::Fit(pixelSize_.x, pixelSize_.y);
    engine::ScreenState& screen = runtime_.Facility<engine::ScreenState>();
    screen.width = viewport_.screenWidth;
    screen.height = viewport_.screenHeight;
}

void BrowserGame::HandleEvent(const SDL_Event& event) {
    if (frontend::PointerBridge::IsPlayerInput(event)) {
        lastInputMilliseconds_ = emscripten_get_now();
    }
    if (pointer_.Handle(event, windowSize_, viewport_)) {
        return;
    }
    if (event.type == SDL_WINDOWEVENT) {
        if (event.window.event == SDL_WINDOWEVENT_FOCUS_LOST) {
            pointer_.Release();
            runtime_.SetFocused(false);
        } else if (event.window.event == SDL_WINDOWEVENT_FOCUS_GAINED) {
            runtime_.SetFocused(true);
        }
    }
}

void BrowserGame::Frame() {
    SDL_Event event;
    while (SDL_PollEvent(&event) != 0) {
        HandleEvent(event);
    }
    if (hidden_) {
        return;
    }
    const double now = emscripten_get_now();
    FollowIdleRate();
    if (HoldIdleFrame(now)) {
        return;
    }
    const double elapsed = std::clamp(now - lastFrameMilliseconds_, 0.0, LongestFrameMilliseconds);
    lastFrameMilliseconds_ = now;
    FollowPageSize();
    runtime_.Step(static_cast<float>(elapsed / 1000.0));
    const double stepped = emscripten_get_now();
    frame_->Compose(runtime_, viewport_);
    const double composed = emscripten_get_now();
    frame_->Draw(viewport_, 0);
    ReportFrameCost(stepped - now, composed - stepped, emscripten_get_now() - composed);
    if (!firstFrameShown_) {
        firstFrameShown_ = true;
        // The page hides its loading bar and the tests measure the load up to here.
        EM_ASM({
            if (Module.onFirstFrame) {
                Module.onFirstFrame();
            }
        });
    }
}

void BrowserGame::FollowIdleRate() {
    const double rate = EM_ASM_DOUBLE({ return Number(Module.idleFramesPerSecond) || 0; });
    if (rate != idleFramesPerSecond_) {
        idleFramesPerSecond_ = rate;
        pacing_ = frontend::IdlePacing(rate > 0.0 ? std::optional<double>(rate) : std::nullopt);
    }
}

bool BrowserGame::HoldIdleFrame(double now) {
    const double wanted =
        pacing_.MinimumFrameSeconds(runtime_.Facility<engine::InputSystem>().isHeld(),
                                    frontend::UiAnimates(runtime_),
                                    (now - lastInputMilliseconds_) / 1000.0) *
        1000.0;
    // The next frame's step covers the animation frames held back. A clock that went back
    // (the page's time set anew) holds nothing, or the page would wait for the old time.
    const double since = now - lastFrameMilliseconds_;
    return wanted > 0.0 && since >= 0.0 && since < wanted - IdleFrameToleranceMilliseconds;
}

void BrowserGame::ReportFrameCost(double step, double compose, double glCalls) {
    // Each frame's parts for a benchmark that listens (its own median over its own frames).
    EM_ASM(
        {
            if (Module.onFrameCost) {
                Module.onFrameCost($0, $1, $2);
            }
        },
        step, compose, glCalls);
    frameCostTotal_ += step + compose + glCalls;
    if (++frameCostCount_ < FrameCostWindow) {
        return;
    }
    // The page's figures: what one frame costs the main thread (the step and the draw calls,
    // not the GPU's work), as a mean over the last window of frames.
    EM_ASM({ Module.frameMilliseconds = $0; }, frameCostTotal_ / frameCostCount_);
    frameCostTotal_ = 0.0;
    frameCostCount_ = 0;
}

}  // namespace shoal::web
