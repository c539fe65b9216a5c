/*
 * Runs the game loop in an SDL window: drain the events, follow the window's size, step the
 * runtime, draw, present, then wait if the frame was idle. Pictures go straight to the window's GL
 * framebuffer or, when `offscreen_` is set, to a separate target that is read back and blitted.
 * Event handlers mostly set flags and sizes that Run acts on later in the same pass. The GL
 * objects must go before their context, and the context before the window.
 */
#include "frontend/GameWindow.h"

#include <cstdlib>
#include <stdexcept>
#include <system_error>
#include <vector>

#include "engine/camera/Screen.h"
#include "engine/core/Log.h"
#include "engine/core/Runtime.h"
#include "engine/input/InputSystem.h"
#include "frontend/Screenshot.h"
#include "frontend/UiAnimation.h"

namespace shoal::frontend {
namespace {

constexpr double FallbackRefreshRate = 60.0;
// While minimised the game does not run; the window only waits for events.
constexpr int MinimisedWaitMilliseconds = 100;

bool IsSet(const char* name) {
    const char* value = std::getenv(name);
    return value != nullptr && *value != '\0';
}

}  // namespace

std::string GameWindow::WhyNoDisplay() {
    if (IsSet("DISPLAY") || IsSet("WAYLAND_DISPLAY")) {
        return {};
    }
    return "no display (neither DISPLAY nor WAYLAND_DISPLAY is set)";
}

// `pacing_` reads `options_`, not the moved-from parameter, and relies on `options_` being
// declared before it.
GameWindow::GameWindow(engine::Runtime& runtime, WindowOptions options)
    : runtime_(runtime),
      options_(std::move(options)),
      libraries_(SDL_INIT_VIDEO),
      pointer_(runtime),
      pacing_(options_.idleFramesPerSecond) {
    // A constructor that throws never reaches the destructor, so the window and context, which are
    // raw handles, are released here in the destructor's order before the error goes on.
    try {
        MakeContext();
        frame_ = std::make_unique<FrameRenderer>(options_.font);
    } catch (...) {
        frame_.reset();
        offscreen_.reset();
        if (glContext_ != nullptr) {
            SDL_GL_DeleteContext(glContext_);
        }
        if (window_ != nullptr) {
            SDL_DestroyWindow(window_);
        }
        throw;
    }
    FollowWindowSize();
}

GameWindow::~GameWindow() {
    // The renderer's GPU objects need a current context to be freed, so it goes first.
    // `libraries_` is a member and outlives this body, which keeps SDL up for these calls.
    frame_.reset();
    offscreen_.reset();
    if (glContext_ != nullptr) {
        SDL_GL_DeleteContext(glContext_);
    }
    SDL_DestroyWindow(window_);
}

void GameWindow::MakeContext() {
    constexpr Uint32 flags = SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI;
    // SDL reads these attributes when the window and context are created, so they are set before
    // both.
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_ES);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 0);
    // The renderer draws into its own multisampled buffer with depth; the window's only shows it.
    SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, 0);
    SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);
    window_ = SDL_CreateWindow("Shoal", SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED,
                               options_.width, options_.height, flags | SDL_WINDOW_OPENGL);
    if (window_ != nullptr) {
        glContext_ = SDL_GL_CreateContext(window_);
        if (glContext_ != nullptr) {
            // Asks the swap to wait for the display's refresh, which paces frames that
            // PaceIdleFrame does not hold back.
            SDL_GL_SetSwapInterval(1);
            return;
        }
        engine::Log::Info(std::string("no OpenGL ES 3.0 in the window (") + SDL_GetError() +
                          "): drawing without the display and copying each picture in");
        SDL_DestroyWindow(window_);
    }
    // Reached when either the GL window or its context failed. This window is made without the
    // OpenGL flag, because SDL does not allow a window surface to be mixed with GL drawing on one
    // window.
    window_ = SDL_CreateWindow("Shoal", SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED,
                               options_.width, options_.height, flags);
    if (window_ == nullptr) {
        throw std::runtime_error(std::string("cannot open a window: ") + SDL_GetError());
    }
    // From here on a filled `offscreen_` is the switch that Target, Present and FollowWindowSize
    // test.
    offscreen_.emplace();
}

unsigned GameWindow::Target() {
    // 0 is the window's own framebuffer.
    return offscreen_ ? frame_->gpu().PictureTarget(pixelSize_.x, pixelSize_.y) : 0;
}

void GameWindow::Present() {
    if (!offscreen_) {
        SDL_GL_SwapWindow(window_);
        return;
    }
    // Asked for anew on each picture, since a resize invalidates the old surface. Without one this
    // picture is skipped and the loop goes on.
    SDL_Surface* surface = SDL_GetWindowSurface(window_);
    if (surface == nullptr) {
        return;
    }
    std::vector<std::uint8_t> pixels =
        frame_->gpu().ReadPixels(Target(), pixelSize_.x, pixelSize_.y);
    // The surface borrows `pixels` rather than copying them, so the vector must outlive it. A row
    // takes four bytes per pixel: 540 pixels make a pitch of 2160.
    SDL_Surface* picture = SDL_CreateRGBSurfaceWithFormatFrom(
        pixels.data(), pixelSize_.x, pixelSize_.y, 32, pixelSize_.x * 4, SDL_PIXELFORMAT_RGBA32);
    if (picture != nullptr) {
        SDL_BlitSurface(picture, nullptr, surface, nullptr);
        SDL_FreeSurface(picture);
        SDL_UpdateWindowSurface(window_);
    }
}

double GameWindow::RefreshRate() const {
    SDL_DisplayMode mode;
    // SDL reports a rate of 0 when the display does not state one, so that case takes the fallback
    // too.
    if (SDL_GetWindowDisplayMode(window_, &mode) == 0 && mode.refresh_rate > 0) {
        return mode.refresh_rate;
    }
    return FallbackRefreshRate;
}

void GameWindow::FollowWindowSize() {
    // Window units and pixels are kept apart because they differ on high-DPI displays: a 540 by
    // 960 window at double scale has 1080 by 1920 pixels. Pointer events are mapped with the
    // former, drawing uses the latter.
    SDL_GetWindowSize(window_, &windowSize_.x, &windowSize_.y);
    if (offscreen_) {
        pixelSize_ = windowSize_;
    } else {
        SDL_GL_GetDrawableSize(window_, &pixelSize_.x, &pixelSize_.y);
    }
    viewport_ = Viewport::Fit(pixelSize_.x, pixelSize_.y);
    // The cameras and the canvas scaler read the screen size: the layout follows the window.
    engine::ScreenState& screen = runtime_.Facility<engine::ScreenState>();
    screen.width = viewport_.screenWidth;
    screen.height = viewport_.screenHeight;
}

void GameWindow::Run() {
    if (!runtime_.isBooted()) {
        runtime_.Boot();
    }
    driver_.emplace(runtime_, RefreshRate());
    // Only frames that were stepped count, so time spent minimised does not use up the limit. With
    // `frames` at 2, frames 0 and 1 run and the loop then ends.
    for (std::uint64_t frame = 0; !quit_ && (!options_.frames || frame < *options_.frames);) {
        const std::uint64_t frameStart = SDL_GetTicks64();
        SDL_Event event;
        while (SDL_PollEvent(&event) != 0) {
            HandleEvent(event);
        }
        if (quit_) {
            break;
        }
        if (minimised_) {
            if (SDL_WaitEventTimeout(&event, MinimisedWaitMilliseconds) != 0) {
                HandleEvent(event);
            }
            continue;
        }
        // Comes before the step, so the game lays itself out for the same size the picture is
        // drawn at.
        FollowWindowSize();
        if (!driver_->RunFrame()) {
            break;
        }
        ++frame;
        frame_->Render(runtime_, viewport_, Target());
        // Taken before Present, because a double-buffered swap leaves the back buffer's content
        // undefined.
        if (screenshotRequested_) {
            screenshotRequested_ = false;
            WriteScreenshot();
        }
        Present();
        PaceIdleFrame(frameStart);
    }
}

void GameWindow::PaceIdleFrame(std::uint64_t frameStartTicks) {
    // `lastInputTicks_` starts at 0, so before the first input the quiet time is counted from
    // SDL's start.
    const double seconds = pacing_.MinimumFrameSeconds(
        runtime_.Facility<engine::InputSystem>().isHeld(), UiAnimates(runtime_),
        static_cast<double>(SDL_GetTicks64() - lastInputTicks_) / 1000.0);
    const auto wanted = static_cast<std::uint64_t>(seconds * 1000.0);
    // Measured from the top of the loop pass, so events, drawing and the swap count as well. If
    // 100 ms are wanted and 16 have gone, the delay is 84; the test also keeps the unsigned
    // difference from wrapping.
    const std::uint64_t taken = SDL_GetTicks64() - frameStartTicks;
    if (taken < wanted) {
        // The next frame's step covers the wait: the wall clock driver steps by the time that
        // passed.
        SDL_Delay(static_cast<Uint32>(wanted - taken));
    }
}

void GameWindow::HandleEvent(const SDL_Event& event) {
    // Noted before the pointer bridge gets the event, since an event it handles returns early.
    if (PointerBridge::IsPlayerInput(event)) {
        lastInputTicks_ = SDL_GetTicks64();
    }
    if (pointer_.Handle(event, windowSize_, viewport_)) {
        return;
    }
    switch (event.type) {
        case SDL_QUIT:
            quit_ = true;
            break;
        case SDL_WINDOWEVENT:
            HandleWindowEvent(event.window);
            break;
        case SDL_KEYDOWN:
            HandleKey(event.key);
            break;
        default:
            break;
    }
}

void GameWindow::HandleWindowEvent(const SDL_WindowEvent& event) {
    switch (event.event) {
        case SDL_WINDOWEVENT_FOCUS_GAINED:
            runtime_.SetFocused(true);
            break;
        case SDL_WINDOWEVENT_FOCUS_LOST:
            // The pointer is let go before the runtime hears that focus is lost.
            pointer_.Release();
            runtime_.SetFocused(false);
            break;
        // Only minimising pauses: a window is also hidden and shown while it is made.
        case SDL_WINDOWEVENT_MINIMIZED:
            SetMinimised(true);
            break;
        case SDL_WINDOWEVENT_RESTORED:
        case SDL_WINDOWEVENT_MAXIMIZED:
            SetMinimised(false);
            break;
        case SDL_WINDOWEVENT_SIZE_CHANGED:
            // Done at once, so pointer events later in the same queue are mapped with the new
            // size.
            FollowWindowSize();
            break;
        default:
            break;
    }
}

void GameWindow::SetMinimised(bool minimised) {
    // Repeated events, such as a maximise while already visible, must not restart the clock.
    if (minimised == minimised_) {
        return;
    }
    minimised_ = minimised;
    runtime_.SetPaused(minimised);
    if (!minimised) {
        // The time spent minimised is not a frame: the clock starts over.
        driver_.emplace(runtime_, RefreshRate());
    }
}

void GameWindow::HandleKey(const SDL_KeyboardEvent& event) {
    switch (event.keysym.sym) {
        case SDLK_ESCAPE:
            quit_ = true;
            break;
        case SDLK_F12:
            // Only a request: Run takes the picture once the next frame is drawn, so several
            // presses before that give one file.
            screenshotRequested_ = true;
            break;
        case SDLK_m:
            if (options_.toggleMute) {
                options_.toggleMute();
            }
            break;
        case SDLK_PLUS:
        case SDLK_KP_PLUS:
        // The key symbol ignores Shift, so on layouts where plus is Shift and `=` the key arrives
        // as `=`.
        case SDLK_EQUALS:
            if (options_.speed.faster) {
                options_.speed.faster();
            }
            break;
        case SDLK_MINUS:
        case SDLK_KP_MINUS:
            if (options_.speed.slower) {
                options_.speed.slower();
            }
            break;
        default:
            break;
    }
}

void GameWindow::WriteScreenshot() {
    // The next free number, so earlier pictures stay.
    std::filesystem::path file;
    std::error_code ignored;
    do {
        // The count is kept between calls: with shoal-1.png and shoal-2.png present the first
        // picture is shoal-3.png and the next search starts at 4. A failed lookup counts as free,
        // which ends the loop, and the save then reports its own error.
        file = options_.screenshotFolder / ("shoal-" + std::to_string(++screenshotCount_) + ".png");
    } while (std::filesystem::exists(file, ignored));
    if (auto error = SavePixelsPng(frame_->gpu().ReadPixels(Target(), pixelSize_.x, pixelSize_.y),
                                   pixelSize_.x, pixelSize_.y, file)) {
        engine::Log::Error("screenshot: " + *error);
    } else {
        engine::Log::Info("screenshot written to " + file.string());
    }
}

}  // namespace shoal::frontend
