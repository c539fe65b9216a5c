/*
 * Checks how a panel slides between its laid-out place and a start place beyond a screen edge.
 * MakePanel builds a canvas with a hidden panel; activating the panel makes UIAppearance look for
 * the canvas and its scaler, Init chooses the edge and the direction, and the frames that follow
 * move it. Most tests step a counted number of frames and compare the panel's local position with
 * the place worked out from Factor.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "GameFixture.h"
#include "engine/core/Log.h"
#include "engine/core/Transform.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasScaler.h"
#include "engine/ui/RectTransform.h"
#include "game/presentation/UIAppearance.h"
#include "tests/support/CaseName.h"

namespace shoal::game {
namespace {

// On the 1080 x 1920 screen, a 400 x 200 panel laid out 600 units below the centre of a canvas
// of the same size: its place is (540, 360) on the screen, and screen pixels and canvas units are
// one to one, so the factor is 1080 / 1080 + 1.2 = 1920 / 1920 + 1.2 = 2.2.
constexpr float Factor = 2.2f;
// Seen from the lower edge of the screen, this is 1920 / 2 - 600 = 360.
constexpr float PlaceY = -600.0f;

class UIAppearanceTest : public testing::GameFixture {
  protected:
    UIAppearanceTest() {
        runtime->Boot();
        runtime->Step(frame);
    }

    UIAppearance& MakePanel(bool withCanvas = true, bool withScaler = true) {
        engine::GameObject& root = runtime->CreateObject("Canvas");
        if (withCanvas) {
            root.AddComponent<engine::RectTransform>().sizeDelta = {1080.0f, 1920.0f};
            root.AddComponent<engine::Canvas>();
        }
        if (withScaler) {
            scaler = &root.AddComponent<engine::CanvasScaler>();
            scaler->referenceResolution = {1080.0f, 1920.0f};
        }
        panel = &runtime->CreateObject("Panel", &root.transform());
        // Hidden before the component is added, so that tests can still set its fields and the
        // scaler's before it first runs.
        panel->SetActive(false);
        auto& rect = panel->AddComponent<engine::RectTransform>();
        rect.sizeDelta = {400.0f, 200.0f};
        rect.SetAnchoredPosition({0.0f, PlaceY});
        auto& appearance = panel->AddComponent<UIAppearance>();
        appearance._transform = &rect;
        // On a straight line the share of the way equals the share of the time, which lets tests
        // work out places in between.
        appearance._animationCurve = engine::AnimationCurve::Linear(0.0f, 0.0f, 1.0f, 1.0f);
        appearance._animationTime = 1.0f;
        return appearance;
    }

    engine::Vector3 Place() const { return panel->transform().localPosition(); }

    engine::CanvasScaler* scaler = nullptr;
    engine::GameObject* panel = nullptr;
};

struct SideCase {
    const char* name;
    AppearSide side;
    float offset;  // signed, along the moving axis
};

class UIAppearanceSideTest : public UIAppearanceTest,
                             public ::testing::WithParamInterface<SideCase> {};

TEST_P(UIAppearanceSideTest, StartsFullyOffScreenBeyondItsEdge) {
    UIAppearance& appearance = MakePanel();
    panel->SetActive(true);
    appearance.Init(GetParam().side, CurrentState::Enter);
    EXPECT_NEAR(appearance.StartOffset(), GetParam().offset, 0.01f);
    const bool vertical = GetParam().side == AppearSide::Up || GetParam().side == AppearSide::Down;
    const engine::Vector3 start = Place();
    // The start is the laid-out place minus the offset, along one axis only. For Down: -600 - 2.2
    // x 560 = -1832.
    EXPECT_NEAR(start.x, vertical ? 0.0f : -GetParam().offset, 0.01f);
    EXPECT_NEAR(start.y, vertical ? PlaceY - GetParam().offset : PlaceY, 0.01f);
}

// Each distance runs from the panel's centre to the edge plus the panel's full size on that axis,
// times Factor: 2.2 x (540 + 400) = 2068 for Left and -2.2 x (1560 + 200) = -3872 for Up.
INSTANTIATE_TEST_SUITE_P(
    Sides, UIAppearanceSideTest,
    ::testing::Values(SideCase{"Down", AppearSide::Down, Factor*(360.0f + 200.0f)},
                      SideCase{"Up", AppearSide::Up, -Factor*(1920.0f - 360.0f + 200.0f)},
                      SideCase{"Left", AppearSide::Left, Factor*(540.0f + 400.0f)},
                      SideCase{"Right", AppearSide::Right, -Factor*(1080.0f - 540.0f + 400.0f)}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(UIAppearanceTest, SetsTheCanvasToMatchWidthAndHeightEqually) {
    MakePanel();
    // Set to something other than one half, so the value below can only come from the activation.
    scaler->matchWidthOrHeight = 0.0f;
    panel->SetActive(true);
    EXPECT_FLOAT_EQ(scaler->matchWidthOrHeight, 0.5f);
}

TEST_F(UIAppearanceTest, AnElementFromBelowRisesAlongTheCurveWithoutASnapAtTheEnd) {
    UIAppearance& appearance = MakePanel();
    appearance._animationTime = 0.1f;
    panel->SetActive(true);
    const float start = PlaceY - Factor * 560.0f;
    runtime->Step(0.03f);  // the slide's first step reads this frame's time
    appearance.Init(AppearSide::Down, CurrentState::Enter);
    EXPECT_NEAR(Place().y, start, 0.01f);
    for (int i = 0; i < 3; ++i) {
        runtime->Step(0.03f);
    }
    // Frames at 0, 0.03, 0.06 and 0.09 s, 90% of the way; the next one steps past the end
    // and is computed at the end: the place itself.
    EXPECT_NEAR(Place().y, start + 0.9f * Factor * 560.0f, 0.5f);
    runtime->Step(0.03f);
    EXPECT_NEAR(Place().y, PlaceY, 0.01f);
    // The slide must not disturb the depth.
    EXPECT_EQ(Place().z, 0.0f);
}

TEST_F(UIAppearanceTest, ExitPlaysThePathBackAndEndsNearTheStartPlace) {
    UIAppearance& appearance = MakePanel();
    appearance._animationTime = 0.1f;
    panel->SetActive(true);
    runtime->Step(0.03f);
    appearance.Init(AppearSide::Down, CurrentState::Exit);
    EXPECT_NEAR(Place().y, PlaceY, 0.01f) << "it leaves from its laid-out place";
    // Init has already done the first step at 0.1 s, so four more reach the end; the other two
    // show that the panel stays there.
    for (int i = 0; i < 6; ++i) {
        runtime->Step(0.03f);
    }
    // Frames at 0.1, 0.07, 0.04 and 0.01 s, then the end: the start place.
    EXPECT_NEAR(Place().y, PlaceY - Factor * 560.0f, 0.01f);
}

struct PaceCase {
    float speed;
    int framesPerSecond;
};

class UIAppearancePaceTest : public UIAppearanceTest,
                             public ::testing::WithParamInterface<PaceCase> {};

// The merge button's slide of 0.35 s: at game speed 4 and 60 frames a second it gets about five
// frames, none of which falls on its end.
TEST_P(UIAppearancePaceTest, TheSlideEndsOnItsPlaceInItsTimeAtAnySpeedAndFrameTime) {
    UIAppearance& appearance = MakePanel();
    appearance._animationCurve =
        engine::AnimationCurve({{0.0f, 0.0f, 2.2f, 2.2f}, {1.0f, 1.0f, 0.0f, 0.0f}});
    appearance._animationTime = 0.35f;
    panel->SetActive(true);
    const float frameTime = 1.0f / static_cast<float>(GetParam().framesPerSecond);
    runtime->SetTimeScale(GetParam().speed);
    // Init's own first step reads the time of the frame before it, so one frame at this case's
    // speed and length has to run first.
    runtime->Step(frameTime);
    for (CurrentState state : {CurrentState::Enter, CurrentState::Exit}) {
        appearance.Init(AppearSide::Left, state);
        // The panel is laid out at x = 0, where an entry ends; an exit ends at the start place,
        // which is minus the offset.
        const float end = state == CurrentState::Enter ? 0.0f : -appearance.StartOffset();
        const float gameFrame = frameTime * GetParam().speed;
        // The small addition guards against a quotient just below a whole number: at speed 1 and
        // 60 frames a second, 0.35 x 60 = 21 could otherwise be cut to 20. At speed 4 it is 5.25,
        // so 5.
        const int frames = static_cast<int>(std::floor(0.35f / gameFrame + 0.001f));
        // Whichever of two frames a sum of float frame times steps past the end on.
        for (int i = 0; i < frames - 1; ++i) {
            runtime->Step(frameTime);
            EXPECT_GT(std::abs(Place().x - end), 0.01f) << "ended early, after frame " << i + 1;
        }
        runtime->Step(frameTime);
        runtime->Step(frameTime);
        EXPECT_NEAR(Place().x, end, 0.01f) << "after " << frames + 1 << " frames";
        runtime->Step(frameTime);
        EXPECT_NEAR(Place().x, end, 0.01f) << "it stays";
        EXPECT_NEAR(Place().y, PlaceY, 0.01f);
    }
}

// Every speed with every frame rate, 16 cases in all.
INSTANTIATE_TEST_SUITE_P(Speeds, UIAppearancePaceTest, ::testing::ValuesIn([] {
                             std::vector<PaceCase> cases;
                             for (float speed : {0.5f, 1.0f, 2.0f, 4.0f}) {
                                 for (int fps : {30, 60, 90, 120}) {
                                     cases.push_back({speed, fps});
                                 }
                             }
                             return cases;
                         }()),
                         [](const auto& info) {
                             // A test name cannot contain a point, so the speed is given in
                             // tenths: 0.5 becomes Speed5Tenths.
                             return "Speed" +
                                    std::to_string(static_cast<int>(info.param.speed * 10)) +
                                    "Tenths" + std::to_string(info.param.framesPerSecond) + "Fps";
                         });

TEST_F(UIAppearanceTest, ADoubledTimeScaleHalvesTheSlide) {
    UIAppearance& appearance = MakePanel();
    panel->SetActive(true);
    const float start = PlaceY - Factor * 560.0f;
    runtime->SetTimeScale(2.0f);
    runtime->Step(frame);  // the slide's first step reads this frame's time
    appearance.Init(AppearSide::Down, CurrentState::Enter);
    Frames(12);  // 0.24 s of real time, 0.48 s of game time
    EXPECT_NEAR(Place().y, start + 0.48f * Factor * 560.0f, 1.0f);
}

TEST_F(UIAppearanceTest, SlidesWheneverItIsEnabledWhenAskedTo) {
    UIAppearance& appearance = MakePanel();
    appearance._animateOnEnable = true;
    appearance._appearSide = AppearSide::Left;
    panel->SetActive(true);
    EXPECT_NEAR(Place().x, -Factor * 940.0f, 0.01f);
    // Two seconds, twice the slide's length, so the panel has arrived before it is hidden and the
    // next start cannot be a leftover of the first.
    Frames(100);
    panel->SetActive(false);
    panel->SetActive(true);
    EXPECT_NEAR(Place().x, -Factor * 940.0f, 0.01f) << "each enable slides again";
}

TEST_F(UIAppearanceTest, InitActivatesAHiddenElementAndOnlyTheLastRequestMovesIt) {
    UIAppearance& appearance = MakePanel();
    appearance._animateOnEnable = true;
    // The panel is still hidden, so this call activates it, and with _animateOnEnable set the
    // activation asks for a slide of its own. The exit requested here has to win over it.
    appearance.Init(AppearSide::Down, CurrentState::Exit);
    EXPECT_TRUE(panel->activeSelf());
    EXPECT_NEAR(Place().y, PlaceY, 0.01f) << "the exit, not the slide of the enable";
    Frames(100);
    EXPECT_LT(Place().y, PlaceY - Factor * 500.0f);
}

struct MissingCase {
    bool canvas;
    bool scaler;
    const char* message;
};

class UIAppearanceMissingTest : public UIAppearanceTest,
                                public ::testing::WithParamInterface<MissingCase> {};

TEST_P(UIAppearanceMissingTest, ReportsTheSceneErrorAndNeverSlides) {
    std::vector<std::string> errors;
    // Has to listen before the panel is activated, because the error is reported then.
    auto listening = engine::Log::OnMessage().Subscribe(
        [&](const std::string& message, const std::string&, engine::LogType type) {
            if (type == engine::LogType::Exception) {
                errors.push_back(message);
            }
        });
    engine::Log::SetConsoleLevel(engine::LogType::Exception);
    UIAppearance& appearance = MakePanel(GetParam().canvas, GetParam().scaler);
    panel->SetActive(true);
    // Undone before the first ASSERT, which leaves the test when it fails: the listener holds a
    // reference to the local `errors`, and the console level would stay raised for later tests.
    engine::Log::OnMessage().Unsubscribe(listening);
    engine::Log::SetConsoleLevel(engine::LogType::Info);
    ASSERT_EQ(errors.size(), 1u);
    EXPECT_EQ(errors[0], GetParam().message);
    const engine::Vector3 before = Place();
    // After the failed setup Init must still be callable and leave the panel where it is.
    appearance.Init(AppearSide::Down, CurrentState::Enter);
    Frames(5);
    EXPECT_EQ(Place(), before);
}

// With both parts absent only the canvas is reported, so it is looked for first and the search
// ends there.
INSTANTIATE_TEST_SUITE_P(Scenes, UIAppearanceMissingTest,
                         ::testing::Values(MissingCase{false, false, "No canvas in root"},
                                           MissingCase{true, false, "No canvas scaler in root"}),
                         [](const auto& info) {
                             // The messages contain spaces, which a test name may not, so they go
                             // through CaseName.
                             return shoal::testing::CaseName(info.param.message);
                         });

}  // namespace
}  // namespace shoal::game
