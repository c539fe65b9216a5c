/*
 * Checks how a canvas scales to the screen, which elements a point on the screen hits and in what
 * order, and which handlers a tap reaches. The scaler cases build their own runtime for each
 * parameter set, while the other tests share a fixture with one canvas on a 1080 by 1920 screen
 * and add elements at pixel positions. Taps are made either directly through UiEvents or by
 * pressing and releasing the pointer and then stepping the runtime, which turns the input into a
 * tap.
 */
#include <gtest/gtest.h>

#include <stdexcept>

#include <string>
#include <vector>

#include "engine/camera/Camera.h"
#include "engine/camera/Screen.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Runtime.h"
#include "engine/input/InputSystem.h"
#include "engine/physics/LayerMask.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/CanvasScaler.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiSystem.h"

namespace shoal::engine {
namespace {

// One parameter set. The name becomes part of the test's name, for which GoogleTest accepts only
// letters, digits and underscores, and it must differ from the others.
struct ScalerCase {
    const char* name;
    int screenWidth;
    int screenHeight;
    CanvasScaler::ScreenMatchMode mode;
    float match;
    float expectedScale;
};

class CanvasScalerTest : public ::testing::TestWithParam<ScalerCase> {};

TEST_P(CanvasScalerTest, ScalesTheCanvasToTheScreen) {
    const ScalerCase& c = GetParam();
    Runtime runtime;
    Screen::SetResolution(c.screenWidth, c.screenHeight);
    GameObject& root = runtime.CreateObject("canvas");
    auto& scaler = root.AddComponent<CanvasScaler>();
    scaler.referenceResolution = Vector2(1080.0f, 1920.0f);
    auto& canvas = root.AddComponent<Canvas>();
    // No frame is stepped in this test, so the setters must bring the canvas up to date by
    // themselves.
    scaler.SetScreenMatchMode(c.mode);
    scaler.SetMatchWidthOrHeight(c.match);
    EXPECT_NEAR(canvas.scaleFactor(), c.expectedScale, 1e-4f);
    // The test adds no RectTransform of its own and expects the canvas components to have brought
    // one. Its size is in canvas units, so size times scale gives pixels again: in the blend case
    // about 1527.35 * 1.41421 = 2160 for the width.
    auto* rect = root.GetComponent<RectTransform>();
    ASSERT_NE(rect, nullptr);
    EXPECT_NEAR(rect->width() * c.expectedScale, static_cast<float>(c.screenWidth), 1e-2f);
    EXPECT_NEAR(rect->height() * c.expectedScale, static_cast<float>(c.screenHeight), 1e-2f);
}

using Mode = CanvasScaler::ScreenMatchMode;
// At 2160 by 1920 the width ratio is 2 and the height ratio 1. Match 0 takes the width's, match 1
// the height's, and 0.5 blends them as powers: 2^0.5 * 1^0.5 = 1.4142. Expand expects the smaller
// ratio and Shrink the larger.
INSTANTIATE_TEST_SUITE_P(
    Screens, CanvasScalerTest,
    ::testing::Values(ScalerCase{"reference", 1080, 1920, Mode::MatchWidthOrHeight, 0.5f, 1.0f},
                      ScalerCase{"half", 540, 960, Mode::MatchWidthOrHeight, 0.5f, 0.5f},
                      // Wider screen: width doubles, height stays.
                      ScalerCase{"width", 2160, 1920, Mode::MatchWidthOrHeight, 0.0f, 2.0f},
                      ScalerCase{"height", 2160, 1920, Mode::MatchWidthOrHeight, 1.0f, 1.0f},
                      ScalerCase{"blend", 2160, 1920, Mode::MatchWidthOrHeight, 0.5f, 1.41421356f},
                      ScalerCase{"expand", 2160, 1920, Mode::Expand, 0.0f, 1.0f},
                      ScalerCase{"shrink", 2160, 1920, Mode::Shrink, 0.0f, 2.0f}),
    [](const auto& info) { return std::string(info.param.name); });

class Recorder : public Component, public IPointerClickHandler {
    SHOAL_COMPONENT(Recorder)
  public:
    int clicks = 0;
    void OnPointerClick() override { ++clicks; }
};

class FaultyHandler : public Component, public IPointerClickHandler {
    SHOAL_COMPONENT(FaultyHandler)
  public:
    void OnPointerClick() override { throw std::logic_error("tap fault"); }
};

class UiTest : public ::testing::Test {
  protected:
    UiTest() {
        Screen::SetResolution(1080, 1920);
        canvasObject = &runtime.CreateObject("canvas");
        // Set before any element exists, because Element copies the parent's layer when it creates
        // a child.
        canvasObject->SetLayer(LayerMask::UI);
        canvasObject->AddComponent<RectTransform>();
        canvasObject->AddComponent<CanvasScaler>();
        canvasObject->AddComponent<Canvas>();
    }
    // An element of `size` whose centre sits at `centre` in screen pixels.
    GameObject& Element(const char* name, GameObject& parent, Vector2 centre, Vector2 size) {
        GameObject& object = runtime.CreateObject(name, &parent.transform());
        object.SetLayer(parent.layer());
        auto& rect = object.AddComponent<RectTransform>();
        rect.sizeDelta = size;
        // This is a screen position even for a nested element, not an offset from the parent.
        object.transform().SetPosition(Vector3(centre, 0.0f));
        object.AddComponent<Image>();
        return object;
    }
    std::vector<std::string> NamesUnder(Vector2 point) {
        std::vector<std::string> names;
        for (const UiRaycastResult& result : UiEvents::RaycastAll(point)) {
            names.push_back(result.gameObject->name());
        }
        return names;
    }

    Runtime runtime;
    GameObject* canvasObject = nullptr;
};

TEST_F(UiTest, RaycastListsElementsTopmostFirstWithTheirLayers) {
    GameObject& panel = Element("panel", *canvasObject, {540, 960}, {800, 800});
    Element("icon", panel, {540, 960}, {100, 100});
    GameObject& badge = Element("badge", *canvasObject, {560, 960}, {100, 100});
    badge.SetLayer(LayerMask::NotReflection);
    // At x = 550 the point lies in both the icon (490 to 590) and the badge (510 to 610). The
    // badge comes first because it follows the panel as a sibling, which puts it above the panel's
    // children too.
    EXPECT_EQ(NamesUnder({550, 960}), (std::vector<std::string>{"badge", "icon", "panel"}));
    EXPECT_EQ(NamesUnder({540, 1300}), std::vector<std::string>{"panel"});
    EXPECT_TRUE(NamesUnder({10, 10}).empty());
    auto results = UiEvents::RaycastAll({550, 960});
    EXPECT_EQ(results.front().layer, LayerMask::NotReflection);
    EXPECT_EQ(results.back().layer, LayerMask::UI);
}

TEST_F(UiTest, AHigherSortingOrderCanvasAndThenOverlaysComeBeforeWorldCanvases) {
    GameObject& front = runtime.CreateObject("front canvas");
    front.AddComponent<RectTransform>();
    front.AddComponent<Canvas>().sortingOrder = 5;
    Element("under", *canvasObject, {540, 960}, {100, 100});
    Element("over", front, {540, 960}, {100, 100});

    GameObject& cameraObject = runtime.CreateObject("camera");
    cameraObject.SetTag(std::string(Camera::MainCameraTag));
    // The tested point is the centre of the screen, so this camera's ray runs straight along z to
    // the world canvas at the origin.
    cameraObject.transform().SetPosition({0.0f, 0.0f, -10.0f});
    cameraObject.AddComponent<Camera>();
    GameObject& world = runtime.CreateObject("world canvas");
    world.SetActive(false);  // an overlay would place itself on the screen once enabled
    world.AddComponent<RectTransform>().sizeDelta = Vector2(4.0f, 4.0f);
    world.AddComponent<Canvas>().renderMode = RenderMode::WorldSpace;
    world.SetActive(true);
    GameObject& money = runtime.CreateObject("money", &world.transform());
    money.AddComponent<RectTransform>().sizeDelta = Vector2(2.0f, 2.0f);
    money.AddComponent<Text>().text = "33$";

    EXPECT_EQ(NamesUnder({540, 960}), (std::vector<std::string>{"over", "under", "money"}));
}

TEST_F(UiTest, TapsReachTheTopmostButtonAndGroupsDecideWhatBlocks) {
    GameObject& buttonObject = Element("buy", *canvasObject, {540, 960}, {300, 100});
    auto& button = buttonObject.AddComponent<Button>();
    int clicks = 0;
    auto subscription = button.onClick.Subscribe([&] { ++clicks; });
    auto& pulse = buttonObject.AddComponent<Recorder>();

    EXPECT_EQ(UiEvents::Tap({540, 960}), &buttonObject);
    EXPECT_EQ(clicks, 1);
    EXPECT_EQ(pulse.clicks, 1) << "every click handler on the object hears the tap";

    // Created after the button and as large as the screen, so it lies on top; having no click
    // handler does not let the tap through.
    GameObject& cover = Element("cover", *canvasObject, {540, 960}, {1080, 1920});
    EXPECT_EQ(UiEvents::Tap({540, 960}), nullptr) << "a covering image takes the tap";
    auto& group = cover.AddComponent<CanvasGroup>();
    group.blocksRaycasts = false;
    EXPECT_EQ(UiEvents::Tap({540, 960}), &buttonObject) << "a group that does not block";
    EXPECT_EQ(clicks, 2);

    auto& buttonGroup = buttonObject.AddComponent<CanvasGroup>();
    buttonGroup.interactable = false;
    EXPECT_FALSE(button.IsInteractable());
    UiEvents::Tap({540, 960});
    EXPECT_EQ(clicks, 2) << "a group that is not interactable mutes the button";
    // The first, third and fourth taps reached the object, the covered second did not. Muting the
    // button does not silence the other handlers beside it.
    EXPECT_EQ(pulse.clicks, 3);
    button.onClick.Unsubscribe(subscription);
}

TEST_F(UiTest, AFaultyTapHandlerIsReportedAndTheOtherHandlersStillHearTheTap) {
    GameObject& buttonObject = Element("buy", *canvasObject, {540, 960}, {300, 100});
    // Added before the Recorder, so that a delivery in that order which stopped at the exception
    // would leave its count at 0.
    buttonObject.AddComponent<FaultyHandler>();
    auto& recorder = buttonObject.AddComponent<Recorder>();
    std::vector<std::string> reports;
    auto logged = Log::OnMessage().Subscribe(
        [&](const std::string& text, const std::string& stackText, LogType type) {
            if (type == LogType::Exception) {
                reports.push_back(text + " | " + stackText);
            }
        });
    EXPECT_EQ(UiEvents::Tap({540, 960}), &buttonObject);
    // The subscriber writes to the local reports vector, so it must be gone before the test
    // returns.
    Log::OnMessage().Unsubscribe(logged);
    EXPECT_EQ(recorder.clicks, 1);
    ASSERT_EQ(reports.size(), 1u);
    EXPECT_EQ(reports[0], "tap fault | in the tap handler of FaultyHandler on 'buy'");
}

TEST_F(UiTest, APointerPressAndReleaseOverTheSameButtonIsATap) {
    GameObject& buttonObject = Element("buy", *canvasObject, {540, 960}, {300, 100});
    auto& button = buttonObject.AddComponent<Button>();
    int clicks = 0;
    auto subscription = button.onClick.Subscribe([&] { ++clicks; });
    // Press and release both come before the step and at different points, yet both lie within the
    // button's 390 to 690 by 910 to 1010, so they make one tap.
    Input::PressPointer({540, 960});
    Input::ReleasePointer({560, 970});
    runtime.Step(0.02f);
    EXPECT_EQ(clicks, 1);
    Input::PressPointer({540, 960});
    runtime.Step(0.02f);
    Input::ReleasePointer({10, 10});
    runtime.Step(0.02f);
    EXPECT_EQ(clicks, 1) << "released away from the button";
    button.onClick.Unsubscribe(subscription);
}

TEST_F(UiTest, AnchoredElementsKeepTheirPlaceWhenTheScreenChanges) {
    GameObject& corner = runtime.CreateObject("corner", &canvasObject->transform());
    auto& rect = corner.AddComponent<RectTransform>();
    rect.anchorMin = rect.anchorMax = rect.pivot = Vector2(1.0f, 1.0f);
    rect.sizeDelta = Vector2(200.0f, 100.0f);
    rect.SetAnchoredPosition({-20.0f, -30.0f});
    // The anchor and pivot are the top right corner, so the offset counts from there: 1080 - 20 =
    // 1060 and 1920 - 30 = 1890.
    EXPECT_NEAR(corner.transform().position().x, 1060.0f, 1e-3f);
    EXPECT_NEAR(corner.transform().position().y, 1890.0f, 1e-3f);

    Screen::SetResolution(1080, 2400);
    runtime.Step(0.02f);
    // 2400 - 30 = 2370, which holds only while the canvas scale stays 1 although the screen grew
    // taller.
    EXPECT_NEAR(corner.transform().position().y, 2370.0f, 1e-2f);
    EXPECT_NEAR(rect.anchoredPosition().y, -30.0f, 1e-3f);
}

TEST_F(UiTest, GroupsMultiplyTheOpacityTheFrontEndDraws) {
    GameObject& panel = Element("panel", *canvasObject, {540, 960}, {800, 800});
    GameObject& label = Element("label", panel, {540, 960}, {100, 100});
    panel.AddComponent<CanvasGroup>().alpha = 0.5f;
    auto* image = label.GetComponent<Image>();
    image->SetAlpha(0.5f);
    // The panel's group also reaches the label inside it: 0.5 * 0.5 = 0.25.
    EXPECT_FLOAT_EQ(image->EffectiveAlpha(), 0.25f);
    EXPECT_FALSE(image->IsWorldSpace());
}

}  // namespace
}  // namespace shoal::engine
