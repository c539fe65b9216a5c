/*
 * Feeds made-up SDL events to the real window loop and checks what comes out on the engine's side:
 * focus and pause calls, key hooks and button taps. The fixture boots a runtime on an empty scene
 * and adds a component that records the calls it hears. Tests go through Play, which opens the
 * window, queues the events and runs the loop. Hooks have to be set before Play, since it hands
 * them to the window's options.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>
#include <vector>

#include "engine/core/Runtime.h"
#include "engine/input/InputSystem.h"
#include "engine/storage/InMemoryPreferenceStore.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasScaler.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "frontend/GameWindow.h"
#include "platform/Platform.h"

namespace shoal::frontend {
namespace {

// Hears what the application tells its components.
class ApplicationListener : public engine::Component {
    SHOAL_COMPONENT(ApplicationListener)
  public:
    // Kept in the order of the calls, so a test can compare the whole sequence.
    std::vector<std::string> heard;
    void OnApplicationPause(bool paused) override { heard.push_back(paused ? "pause" : "resume"); }
    void OnApplicationFocus(bool focused) override { heard.push_back(focused ? "focus" : "blur"); }
};

// The window on SDL's dummy video driver (no display), fed events as a desktop would send them.
class GameWindowTest : public ::testing::Test {
  protected:
    GameWindowTest() {
        ::setenv("SDL_VIDEODRIVER", "dummy", 1);
        platform::Platform::Install({&prefs, nullptr, nullptr, nullptr});
        runtime.scenes().SetBuildList({{"Scenes/Empty.scene", {}}});
        runtime.Boot();
        // A plain pointer into the runtime's object, not to be used once the runtime has shut
        // down.
        listener = &runtime.CreateObject("listener").AddComponent<ApplicationListener>();
    }
    ~GameWindowTest() override {
        // Shut down by hand because the member itself is destroyed only after this body, when the
        // platform is already cleared.
        runtime.Shutdown();
        platform::Platform::Clear();
        ::unsetenv("SDL_VIDEODRIVER");
    }

    // Runs the window for a few frames with `push` queueing events once SDL is up.
    void Play(std::uint64_t frames, const std::function<void()>& push) {
        WindowOptions options;
        // Focus, keys and clicks need no font, so none is given.
        options.frames = frames;
        options.speed = speed;
        options.toggleMute = toggleMute;
        // The window must exist before the events are pushed, as SDL's queue takes them only once
        // it is initialised. It closes when this method returns, so the tests afterwards look only
        // at the runtime and their own counters.
        GameWindow window(runtime, options);
        push();
        window.Run();
    }

    // Takes a copy because SDL_PushEvent wants a non-const pointer; SDL copies the event into its
    // queue, so the local may go at once.
    static void Push(SDL_Event event) { SDL_PushEvent(&event); }
    static void PushWindow(Uint8 change) {
        // Zeroed, so every field not set here, such as the window id, arrives as 0.
        SDL_Event event{};
        event.type = SDL_WINDOWEVENT;
        event.window.event = change;
        Push(event);
    }
    static void PushKey(SDL_Keycode key) {
        SDL_Event event{};
        event.type = SDL_KEYDOWN;
        event.key.keysym.sym = key;
        Push(event);
    }
    static void PushButton(Uint32 type, int x, int y) {
        SDL_Event event{};
        event.type = type;
        event.button.button = SDL_BUTTON_LEFT;
        event.button.x = x;
        event.button.y = y;
        Push(event);
    }

    engine::InMemoryPreferenceStore prefs;
    engine::Runtime runtime;
    ApplicationListener* listener = nullptr;
    GameSpeedHooks speed;
    std::function<void()> toggleMute;
};

TEST_F(GameWindowTest, FocusAndMinimisingReachTheGameAsFocusAndPause) {
    Play(3, [] {
        PushWindow(SDL_WINDOWEVENT_FOCUS_LOST);
        PushWindow(SDL_WINDOWEVENT_MINIMIZED);
        PushWindow(SDL_WINDOWEVENT_RESTORED);
        PushWindow(SDL_WINDOWEVENT_FOCUS_GAINED);
    });
    // Comparing the whole list also rules out doubled calls and extra ones.
    EXPECT_EQ(listener->heard, (std::vector<std::string>{"blur", "pause", "resume", "focus"}));
    EXPECT_FALSE(runtime.isPaused());
}

TEST_F(GameWindowTest, EscapeQuitsAndThePlusAndMinusKeysCallTheSpeedHooks) {
    int faster = 0;
    int slower = 0;
    // The hooks capture locals by reference, which is sound because Play runs the whole loop
    // before it returns.
    speed.faster = [&] { ++faster; };
    speed.slower = [&] { ++slower; };
    // The 1000 frames are only a ceiling: if Escape did not end the loop, the frame count below
    // would give it away.
    Play(1000, [] {
        PushKey(SDLK_PLUS);
        PushKey(SDLK_KP_PLUS);
        PushKey(SDLK_MINUS);
        PushKey(SDLK_ESCAPE);
    });
    EXPECT_EQ(faster, 2);
    EXPECT_EQ(slower, 1);
    EXPECT_LT(runtime.time().frameCount, 10u) << "Esc ends the play at once";
}

TEST_F(GameWindowTest, TheMKeyTogglesTheSound) {
    int toggles = 0;
    toggleMute = [&] { ++toggles; };
    Play(3, [] {
        PushKey(SDLK_m);
        PushKey(SDLK_m);
        // The control: another letter must leave the count at 2.
        PushKey(SDLK_n);
    });
    EXPECT_EQ(toggles, 2);
}

TEST_F(GameWindowTest, AClickOnAButtonIsATapOfTheUiModel) {
    engine::GameObject& canvas = runtime.CreateObject("Canvas");
    canvas.AddComponent<engine::RectTransform>().sizeDelta = {1080.0f, 1920.0f};
    canvas.AddComponent<engine::Canvas>();
    canvas.AddComponent<engine::CanvasScaler>().referenceResolution = {1080.0f, 1920.0f};
    engine::GameObject& buttonObject = runtime.CreateObject("Button", &canvas.transform());
    auto& rect = buttonObject.AddComponent<engine::RectTransform>();
    rect.sizeDelta = {200.0f, 200.0f};  // the middle of the screen
    buttonObject.AddComponent<engine::Image>();
    int taps = 0;
    auto tapped = buttonObject.AddComponent<engine::Button>().onClick.Subscribe([&] { ++taps; });
    (void)tapped;
    // The default window is 540 x 960 points: its middle is the screen's middle.
    Play(3, [] {
        PushButton(SDL_MOUSEBUTTONDOWN, 270, 480);
        // Released two points away from the press but still on the button, which reaches 50 points
        // to each side of the middle, so it counts as one tap.
        PushButton(SDL_MOUSEBUTTONUP, 272, 478);
    });
    EXPECT_EQ(taps, 1);
    const engine::Vector2 at = runtime.Facility<engine::InputSystem>().position();
    // The position is that of the release. One point is two screen units, so the middle of point
    // (272, 478) is (272.5 * 2, 478.5 * 2) = (545, 957) from the top left.
    EXPECT_NEAR(at.x, 545.0f, 1.0f);
    EXPECT_NEAR(at.y, 1920.0f - 957.0f, 1.0f) << "screen rows count from the bottom";
}

}  // namespace
}  // namespace shoal::frontend
