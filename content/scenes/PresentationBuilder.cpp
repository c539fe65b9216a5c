#include "content/scenes/PresentationBuilder.h"

#include <string>

#include "content/scenes/SceneKit.h"
#include "content/scenes/SchoolRegrouper.h"
#include "engine/core/AnimationCurve.h"
#include "engine/core/Transform.h"
#include "engine/flocking/FlockAgent.h"
#include "engine/flocking/FlockPopulation.h"
#include "engine/flocking/SwimArea.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/boats/BoatEllipseMoverCreator.h"
#include "game/boats/BoatMerger.h"
#include "game/boats/BoatSeller.h"
#include "game/fishing/AgentAdder.h"
#include "game/fishing/FishOpener.h"
#include "game/fishing/FishSwim.h"
#include "game/presentation/ButtonAnimation.h"
#include "game/presentation/StudyBoatSeller.h"
#include "game/presentation/StudyButton.h"
#include "game/presentation/StudyFishing.h"
#include "game/presentation/StudyHints.h"
#include "game/presentation/UIAppearance.h"
#include "game/session/Level.h"
#include "game/shop/FishSeller.h"
#include "game/shop/IncomeBoost.h"
#include "game/shop/RegionReturner.h"
#include "game/shop/RegionSeller.h"

namespace shoal::content {
namespace {

using engine::Vector2;
using engine::Vector3;

namespace motion {
constexpr float PulseSeconds = 0.25f;
constexpr float PulseGrowth = 0.12f;
constexpr float SlideSeconds = 0.35f;
}  // namespace motion

// In pixels of the 1080 x 1920 reference screen, like the rest of the region's screen.
namespace layout {
constexpr Vector2 CardAt{0.0f, 120.0f};
constexpr Vector2 CardSize{760.0f, 440.0f};
constexpr Vector2 TitleAt{0.0f, -40.0f};
constexpr Vector2 TitleSize{700.0f, 90.0f};
constexpr Vector2 PriceAt{40.0f, 0.0f};
constexpr Vector2 PriceSize{300.0f, 110.0f};
constexpr Vector2 CoinAt{-90.0f, 0.0f};
constexpr Vector2 CoinSize{96.0f, 96.0f};
constexpr Vector2 TapAt{0.0f, 40.0f};
constexpr Vector2 TapSize{700.0f, 70.0f};
constexpr Vector2 HandSize{130.0f, 130.0f};
constexpr float HandAbove = 40.0f;
// Below the region button's corner, so the hint never covers it when it appears.
constexpr Vector2 FishHintAt{0.0f, -570.0f};
constexpr Vector2 FishHintSize{860.0f, 190.0f};
// The second step's hints stand just above the row of the merge and free-money buttons.
constexpr Vector2 StepHintSize{470.0f, 130.0f};
constexpr Vector2 MergeHintAt{40.0f, 500.0f};
constexpr Vector2 FishStepHintAt{0.0f, 500.0f};
constexpr Vector2 BoostHintAt{-40.0f, 500.0f};
constexpr engine::Color Shade{0.0f, 0.0f, 0.0f, 0.55f};
constexpr int TitleFontSize = 60;
constexpr int PriceFontSize = 84;
constexpr int HintFontSize = 44;
}  // namespace layout

// Where the tutorial fish wait, from the lake's centre: toward the first camera, clear of the
// first boat, which waits at the centre until the lanes come back, and just under the surface.
constexpr Vector3 TutorialFishSpot{0.0f, -0.5f, -6.0f};
constexpr int TutorialFishCount = 3;

// Up fast, back down slower.
engine::AnimationCurve PulseCurve() {
    return engine::AnimationCurve(
        {{0.0f, 0.0f, 5.0f, 5.0f}, {0.35f, 1.0f, 0.0f, 0.0f}, {1.0f, 0.0f, -1.5f, -1.5f}});
}

// Quick at first, settling into place.
engine::AnimationCurve SlideCurve() {
    return engine::AnimationCurve({{0.0f, 0.0f, 2.2f, 2.2f}, {1.0f, 1.0f, 0.0f, 0.0f}});
}

void AddPulse(engine::GameObject& button) {
    auto& pulse = button.AddComponent<game::ButtonAnimation>();
    pulse._duration = motion::PulseSeconds;
    pulse._resizeMultiplier = motion::PulseGrowth;
    pulse._animationCurve = PulseCurve();
}

void AddSlide(engine::GameObject& element, game::AppearSide side) {
    auto& slide = element.AddComponent<game::UIAppearance>();
    slide._appearSide = side;
    slide._currentState = game::CurrentState::Enter;
    slide._transform = element.GetComponent<engine::RectTransform>();
    slide._animationCurve = SlideCurve();
    slide._animationTime = motion::SlideSeconds;
    slide._animateOnEnable = true;
}

engine::Text& AddLabel(engine::GameObject& object, std::string text, int fontSize) {
    auto& label = object.AddComponent<engine::Text>();
    label.text = std::move(text);
    label.fontSize = fontSize;
    label.raycastTarget = false;
    return label;
}

// The same place on the screen as `original`, under a parent of the same size.
UiPlacement SamePlaceAs(const engine::GameObject& original) {
    const auto& rect = *original.GetComponent<engine::RectTransform>();
    return {rect.anchorMin, rect.anchorMax, rect.pivot, rect.anchoredPosition(), rect.sizeDelta};
}

// Pulses on the shop, region and return buttons; slides on the panels that come and go: the
// merge button while a merge is possible, the region button once it may be bought, the new-fish
// panel.
void BuildMotion(const RegionUi& ui) {
    for (engine::Component* button : std::initializer_list<engine::Component*>{
             ui.boatSeller, ui.fishSeller, ui.incomeBoost, ui.boatMerger, ui.regionSeller,
             ui.regionReturner}) {
        if (button != nullptr) {
            AddPulse(button->gameObject());
        }
    }
    AddSlide(*ui.boatMerger->_root, game::AppearSide::Left);
    if (ui.regionSeller != nullptr) {
        AddSlide(*ui.regionSeller->_root, game::AppearSide::Right);
    }
    AddSlide(*ui.fishOpener->_root, game::AppearSide::Down);
}

class TutorialBuilder {
  public:
    TutorialBuilder(engine::Runtime& runtime, const Lake& lake, const Fleet& fleet,
                    const RegionUi& ui, game::Level& level)
        : runtime_(runtime), lake_(lake), fleet_(fleet), ui_(ui), level_(level) {}

    // The first step's fishing hint, which the second step's hints wait for.
    engine::GameObject& Build() {
        engine::GameObject& canvas = ui_.canvas->gameObject();
        // The tutorial hides the lake's fish for a while; they must swim again after it.
        lake_.swimArea->gameObject().AddComponent<SchoolRegrouper>();

        auto& seller = UiChild(runtime_, "Tutorial", canvas, FullParent())
                           .AddComponent<game::StudyBoatSeller>();
        seller._boatSeller = ui_.boatSeller;
        seller._rootSwimAreaFish = &lake_.swimArea->gameObject();
        seller._ellipseMover = &fleet_.lanes->gameObject();
        seller._level = &level_;
        seller._rootStudyFish = &TutorialFish();
        PurchaseHint(canvas, seller);
        seller._rootStudyFishUI = &FishingHint(canvas);
        return *seller._rootStudyFishUI;
    }

  private:
    game::StudyFishing& TutorialFish() {
        engine::GameObject& area = runtime_.CreateObject("StudySwimArea");
        auto& swimArea = area.AddComponent<engine::SwimArea>();
        engine::GameObject& spot = runtime_.CreateObject("StudyFishSpot");
        spot.transform().SetPosition(fleet_.lanes->transform().position() + TutorialFishSpot);

        engine::GameObject& group = runtime_.CreateObject("StudyFish");
        auto& fishing = group.AddComponent<game::StudyFishing>();
        fishing._swimArea = &swimArea;
        fishing._spawnPosition = &spot.transform();
        if (game::FishSwim* fish = FirstDefaultFish()) {
            fishing._agents = {{fish->Agent(), TutorialFishCount}};
        }
        // The tutorial shows it after the purchase.
        group.SetActive(false);
        return fishing;
    }

    game::FishSwim* FirstDefaultFish() const {
        const auto& groups = lake_.agentAdder->_default;
        if (!groups.empty() && groups.front().agent != nullptr) {
            return groups.front().agent->gameObject().GetComponent<game::FishSwim>();
        }
        return lake_.fishTemplates.empty() ? nullptr : lake_.fishTemplates.begin()->second;
    }

    // The screen darkened, a card with the boat's price that buys it when tapped, and the boat
    // button's own place as a second way to tap.
    // Darkens the screen but for `hole` (placed from the bottom-left corner), so the button the
    // hint points at stays lit.
    void ShadeAround(engine::GameObject& hint, const UiPlacement& hole) {
        const float x0 = hole.position.x - hole.pivot.x * hole.size.x;
        const float y0 = hole.position.y - hole.pivot.y * hole.size.y;
        const float x1 = x0 + hole.size.x;
        const float y1 = y0 + hole.size.y;
        const UiPlacement pieces[] = {
            {{0.0f, 0.0f}, {1.0f, 0.0f}, {0.5f, 0.0f}, {0.0f, 0.0f}, {0.0f, y0}},
            {{0.0f, 0.0f}, {1.0f, 1.0f}, {0.5f, 1.0f}, {0.0f, 0.0f}, {0.0f, -y1}},
            {{0.0f, 0.0f}, {0.0f, 0.0f}, {0.0f, 0.0f}, {0.0f, y0}, {x0, y1 - y0}},
            {{0.0f, 0.0f}, {1.0f, 0.0f}, {1.0f, 0.0f}, {0.0f, y0}, {-x1, y1 - y0}},
        };
        for (const UiPlacement& piece : pieces) {
            auto& shade = UiChild(runtime_, "Shade", hint, piece).AddComponent<engine::Image>();
            shade.color = layout::Shade;
            shade.raycastTarget = false;
        }
    }

    void PurchaseHint(engine::GameObject& canvas, game::StudyBoatSeller& seller) {
        engine::GameObject& hint = UiChild(runtime_, "StudyBuy", canvas, FullParent());
        // The hint itself takes the taps; the shade round the boat button only darkens.
        hint.AddComponent<engine::Image>().color = engine::Color::Clear();
        engine::GameObject& boatButton = ui_.boatSeller->gameObject();
        ShadeAround(hint, SamePlaceAs(boatButton));

        engine::GameObject& card =
            UiChild(runtime_, "StudyBuyCard", hint,
                    Anchored(anchor::Centre, layout::CardAt, layout::CardSize));
        card.AddComponent<engine::Image>().sprite = "hint_panel";
        card.AddComponent<engine::Button>().onClick.Subscribe(
            &seller, &game::StudyBoatSeller::OnPointerClick);
        AddLabel(UiChild(runtime_, "Title", card,
                         Anchored(anchor::TopCentre, layout::TitleAt, layout::TitleSize)),
                 "Buy your first boat", layout::TitleFontSize);
        engine::GameObject& coin = UiChild(
            runtime_, "Coin", card, Anchored(anchor::Centre, layout::CoinAt, layout::CoinSize));
        auto& coinImage = coin.AddComponent<engine::Image>();
        coinImage.sprite = "coin";
        coinImage.raycastTarget = false;
        seller._textPrice =
            &AddLabel(UiChild(runtime_, "Price", card,
                              Anchored(anchor::Centre, layout::PriceAt, layout::PriceSize)),
                      "", layout::PriceFontSize);
        AddLabel(UiChild(runtime_, "TapHere", card,
                         Anchored(anchor::BottomCentre, layout::TapAt, layout::TapSize)),
                 "Tap to buy", layout::HintFontSize);

        engine::GameObject& second =
            UiChild(runtime_, "StudyBoatButton", hint, SamePlaceAs(boatButton));
        second.AddComponent<engine::Image>().sprite = "highlight";
        second.AddComponent<game::StudyButton>()._studyBoatSeller = &seller;
        const UiPlacement place = SamePlaceAs(boatButton);
        const Vector2 handAt{0.0f,
                             place.size.y * 0.5f + layout::HandAbove + layout::HandSize.y * 0.5f};
        engine::GameObject& hand =
            UiChild(runtime_, "Hand", second, Anchored(anchor::Centre, handAt, layout::HandSize));
        auto& handImage = hand.AddComponent<engine::Image>();
        handImage.sprite = "hand";
        handImage.raycastTarget = false;

        seller._rootStudyBuy = &hint;
        hint.SetActive(false);
    }

    // Tells the player to fish; it never stands in the way of the rod.
    engine::GameObject& FishingHint(engine::GameObject& canvas) {
        engine::GameObject& hint =
            UiChild(runtime_, "StudyFishHint", canvas,
                    Anchored(anchor::TopCentre, layout::FishHintAt, layout::FishHintSize));
        hint.AddComponent<engine::CanvasGroup>().blocksRaycasts = false;
        auto& panel = hint.AddComponent<engine::Image>();
        panel.sprite = "hint_panel";
        panel.raycastTarget = false;
        AddLabel(UiChild(runtime_, "Text", hint, FullParent()),
                 "Hold on the lake to catch the fish!", layout::HintFontSize);
        AddSlide(hint, game::AppearSide::Up);
        hint.SetActive(false);
        return hint;
    }

    engine::Runtime& runtime_;
    const Lake& lake_;
    const Fleet& fleet_;
    const RegionUi& ui_;
    game::Level& level_;
};

// A short card over the button it names; it takes no tap, so play goes on under it.
engine::GameObject& StepHint(engine::Runtime& runtime, engine::GameObject& canvas, const char* name,
                             Vector2 anchor, Vector2 at, const char* text) {
    engine::GameObject& hint =
        UiChild(runtime, name, canvas, Anchored(anchor, at, layout::StepHintSize));
    hint.AddComponent<engine::CanvasGroup>().blocksRaycasts = false;
    auto& panel = hint.AddComponent<engine::Image>();
    panel.sprite = "hint_panel";
    panel.raycastTarget = false;
    AddLabel(UiChild(runtime, "Text", hint, FullParent()), text, layout::HintFontSize);
    AddSlide(hint, game::AppearSide::Down);
    return hint;
}

void SecondStepHints(engine::Runtime& runtime, const RegionUi& ui,
                     engine::GameObject* firstStepHint) {
    engine::GameObject& canvas = ui.canvas->gameObject();
    auto& hints = Child(runtime, "StudyHints", canvas).AddComponent<game::StudyHints>();
    hints._merger = ui.boatMerger;
    hints._fishSeller = ui.fishSeller;
    hints._boost = ui.incomeBoost;
    hints._firstStepHint = firstStepHint;
    hints._hints[game::StudyHints::Merge] =
        &StepHint(runtime, canvas, "StudyMergeHint", anchor::BottomLeft, layout::MergeHintAt,
                  "Three alike? Merge!");
    hints._hints[game::StudyHints::Fish] =
        &StepHint(runtime, canvas, "StudyFishButtonHint", anchor::BottomCentre,
                  layout::FishStepHintAt, "More fish to catch");
    hints._hints[game::StudyHints::Boost] =
        &StepHint(runtime, canvas, "StudyBoostHint", anchor::BottomRight, layout::BoostHintAt,
                  "Boats fish faster");
}

}  // namespace

void BuildPresentation(engine::Runtime& runtime, const RegionData& /*region*/, const Lake& lake,
                       const Fleet& fleet, const RegionUi& ui, game::Level& level) {
    BuildMotion(ui);
    // The first launch opens the first region, so that is where the tutorial waits.
    engine::GameObject* firstStepHint = nullptr;
    if (runtime.scenes().activeScene().buildIndex == game::Level::FirstLevelBuildIndex) {
        firstStepHint = &TutorialBuilder(runtime, lake, fleet, ui, level).Build();
    }
    SecondStepHints(runtime, ui, firstStepHint);
}

}  // namespace shoal::content
