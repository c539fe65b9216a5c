/*
 * Builds the extras on a region's canvas and wires each game component to the texts, images and
 * buttons it works with. Small helpers place a label or a button face, and one function per
 * feature combines them and fills in the component's pointers. BuildAdRewards calls these in an
 * order that matters, because later siblings on the canvas are drawn over earlier ones. The
 * suitcase is the exception: its panel is on the canvas, but the object that opens it stands in
 * the world and reaches the panel through a pointer.
 */
#include "content/scenes/AdRewardsBuilder.h"

#include "content/scenes/SceneKit.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/SphereCollider.h"
#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/shop/AdsCanvasManager.h"
#include "game/shop/FreeMoney.h"
#include "game/shop/RateUsButton.h"
#include "game/shop/SpeedUpController.h"
#include "game/shop/SuitcasePanel.h"

namespace shoal::content {
namespace {

using engine::Vector2;

// Pixels of the 1080 x 1920 reference screen.
namespace layout {
// Positions are offsets from the anchor named where they are used. From the bottom right, a
// negative x moves left and a positive y up; from the top left, a negative y moves down.
constexpr Vector2 FreeMoneyAt{-40.0f, 320.0f};
constexpr Vector2 FreeMoneySize{300.0f, 160.0f};
constexpr Vector2 LineSize{280.0f, 60.0f};
// The two speed buttons and the label between them form one row. Read as left edges, they span 30
// to 140, 150 to 270 and 280 to 390, with gaps of 10, so changing a width means moving whatever
// follows it.
constexpr Vector2 SlowerAt{30.0f, -300.0f};
constexpr Vector2 SpeedLabelAt{150.0f, -300.0f};
constexpr Vector2 FasterAt{280.0f, -300.0f};
constexpr Vector2 SpeedButtonSize{110.0f, 110.0f};
constexpr Vector2 SpeedLabelSize{120.0f, 110.0f};
constexpr Vector2 RateAt{30.0f, -430.0f};
constexpr Vector2 RateSize{200.0f, 100.0f};
constexpr Vector2 SuitcasePanelSize{800.0f, 600.0f};
constexpr engine::Color CoverShade{0.0f, 0.0f, 0.0f, 0.35f};
constexpr engine::Color PanelShade{0.0f, 0.0f, 0.0f, 0.6f};
constexpr int LabelFontSize = 34;
constexpr int PriceFontSize = 44;
// The suitcase lies on the shore, above the water's collider and past the fish, so that only
// something thrown up the shore touches it.
constexpr engine::Vector3 SuitcaseAt{0.0f, 3.0f, 14.0f};
// With its centre at height 3, the sphere reaches down to 2.2; a larger radius brings it closer to
// the water and the fish.
constexpr float SuitcaseRadius = 0.8f;
}  // namespace layout

engine::Text& Label(engine::Runtime& runtime, engine::GameObject& parent, const char* name,
                    std::string text, int fontSize, Vector2 anchor, Vector2 position,
                    Vector2 size) {
    auto& label = UiChild(runtime, name, parent, Anchored(anchor, position, size))
                      .AddComponent<engine::Text>();
    label.text = std::move(text);
    label.fontSize = fontSize;
    // Labels ignore taps, so a tap on a button's text reaches the face behind it.
    label.raycastTarget = false;
    return label;
}

// Makes only the visible face. The caller adds what reacts to a tap: an engine Button or a game
// component.
engine::GameObject& ButtonFace(engine::Runtime& runtime, engine::GameObject& parent,
                               const char* name, Vector2 anchor, Vector2 position, Vector2 size) {
    engine::GameObject& object = UiChild(runtime, name, parent, Anchored(anchor, position, size));
    object.AddComponent<engine::Image>().sprite = "button";
    return object;
}

game::FreeMoney& FreeMoneyButton(engine::Runtime& runtime, engine::GameObject& canvas) {
    engine::GameObject& object = ButtonFace(runtime, canvas, "FreeMoneyButton", anchor::BottomRight,
                                            layout::FreeMoneyAt, layout::FreeMoneySize);
    auto& freeMoney = object.AddComponent<game::FreeMoney>();
    freeMoney.canvasGroup = &object.AddComponent<engine::CanvasGroup>();
    Label(runtime, object, "Label", "Free money", layout::LabelFontSize, anchor::TopCentre,
          {0.0f, 0.0f}, layout::LineSize);
    // Starts empty; the component gets the pointer so the amount can be filled in during play.
    freeMoney.IncomeText = &Label(runtime, object, "Income", "", layout::PriceFontSize,
                                  anchor::BottomCentre, {0.0f, 10.0f}, layout::LineSize);
    return freeMoney;
}

void InterstitialTimer(engine::Runtime& runtime, engine::GameObject& canvas) {
    // The manager sits on an object of its own beside the cover, not on it, so hiding the cover
    // doesn't switch the manager off as well.
    auto& manager =
        Child(runtime, "AdsCanvasManager", canvas).AddComponent<game::AdsCanvasManager>();
    engine::GameObject& cover = UiChild(runtime, "AdsCanvas", canvas, FullParent());
    cover.AddComponent<engine::Image>().color = layout::CoverShade;
    manager.adsCanvas = &cover;
    manager.statusText = &Label(runtime, cover, "Status", "", layout::PriceFontSize, anchor::Centre,
                                {0.0f, 0.0f}, layout::LineSize);
}

// Both speed buttons are built here and differ only in sign, place and the member function passed
// as change, which is called on the shared controller at each click.
void SpeedButton(engine::Runtime& runtime, engine::GameObject& canvas, const char* name,
                 const char* sign, Vector2 at, game::SpeedUpController& speed,
                 void (game::SpeedUpController::*change)()) {
    engine::GameObject& button =
        ButtonFace(runtime, canvas, name, anchor::TopLeft, at, layout::SpeedButtonSize);
    Label(runtime, button, "Label", sign, layout::PriceFontSize, anchor::Centre, {0.0f, 0.0f},
          layout::SpeedButtonSize);
    button.AddComponent<engine::Button>().onClick.Subscribe(&speed, change);
}

game::SpeedUpController& SpeedButtons(engine::Runtime& runtime, engine::GameObject& canvas) {
    engine::GameObject& holder = Child(runtime, "SpeedUpController", canvas);
    auto& speed = holder.AddComponent<game::SpeedUpController>();
    // The readout is a child of the canvas, not of the controller's holder, so it is anchored to
    // the screen like the buttons on either side.
    speed._text = &Label(runtime, canvas, "TimeScale", "", layout::LabelFontSize, anchor::TopLeft,
                         layout::SpeedLabelAt, layout::SpeedLabelSize);
    SpeedButton(runtime, canvas, "SlowerButton", "-", layout::SlowerAt, speed,
                &game::SpeedUpController::RemoveSpeed);
    SpeedButton(runtime, canvas, "FasterButton", "+", layout::FasterAt, speed,
                &game::SpeedUpController::AddSpeed);
    return speed;
}

void RateButton(engine::Runtime& runtime, engine::GameObject& canvas) {
    engine::GameObject& object = ButtonFace(runtime, canvas, "RateUsButton", anchor::TopLeft,
                                            layout::RateAt, layout::RateSize);
    object.AddComponent<game::RateUsButton>();
    Label(runtime, object, "Label", "Rate us", layout::LabelFontSize, anchor::Centre, {0.0f, 0.0f},
          layout::RateSize);
}

// The panel shows until it is tapped; what opens it is the suitcase on the shore.
void Suitcase(engine::Runtime& runtime, engine::GameObject& canvas) {
    // The panel component needs an object that stays active, because both parts it shows start out
    // inactive.
    auto& panel = Child(runtime, "SuitcasePanel", canvas).AddComponent<game::SuitcasePanel>();
    // Created before the content so that it lies behind it.
    engine::GameObject& bkg = UiChild(runtime, "SuitcaseBackground", canvas, FullParent());
    bkg.AddComponent<engine::Image>().color = layout::PanelShade;
    engine::GameObject& content =
        UiChild(runtime, "SuitcaseContent", canvas,
                Anchored(anchor::Centre, {0.0f, 0.0f}, layout::SuitcasePanelSize));
    content.AddComponent<engine::Image>().sprite = "button";
    Label(runtime, content, "Label", "A suitcase washed ashore", layout::PriceFontSize,
          anchor::Centre, {0.0f, 0.0f}, layout::SuitcasePanelSize);
    // Both parts get the same treatment: a tap on either the shade or the content closes the
    // panel, and both start hidden. The label is a child of the content and hides with it.
    for (engine::GameObject* part : {&bkg, &content}) {
        part->AddComponent<engine::Button>().onClick.Subscribe(&panel, &game::SuitcasePanel::Close);
        part->SetActive(false);
    }
    panel.bkg = &bkg;
    panel.panel = &content;

    // Created without a parent, since it belongs to the world and not to the canvas.
    engine::GameObject& suitcase = runtime.CreateObject("Suitcase");
    suitcase.transform().SetPosition(layout::SuitcaseAt);
    suitcase.AddComponent<engine::SphereCollider>().radius = layout::SuitcaseRadius;
    // A trigger reports what touches it without pushing it away. The lookup can't return null, as
    // the collider was added on the line before.
    suitcase.GetComponent<engine::SphereCollider>()->isTrigger = true;
    // Kinematic, so gravity and collisions don't move the suitcase from its place.
    suitcase.AddComponent<engine::Rigidbody>().isKinematic = true;
    suitcase.AddComponent<game::SuitcaseTrigger>().suitcasePanel = &panel;
}

}  // namespace

// Returns only the two components the caller needs to reach; the rest are fully wired here. The
// pointers refer to components owned by their scene objects and are valid only as long as those
// live.
AdRewardsUi BuildAdRewards(engine::Runtime& runtime, engine::GameObject& canvas) {
    AdRewardsUi ui;
    ui.freeMoney = &FreeMoneyButton(runtime, canvas);
    ui.speed = &SpeedButtons(runtime, canvas);
    RateButton(runtime, canvas);
    Suitcase(runtime, canvas);
    // Last, so the cover lies over every other part of the screen while it shows.
    InterstitialTimer(runtime, canvas);
    return ui;
}

}  // namespace shoal::content
