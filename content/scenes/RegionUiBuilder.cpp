/*
 * Builds a region's on-screen controls under one canvas and returns the ones that other builders
 * link to. Build makes the canvas first, then adds the HUD and the full-screen panels in drawing
 * order, since a later child lies over an earlier one. The shop and merge buttons share one
 * routine for their looks and one for their prices, with the numbers taken from the region's data.
 * Parts that show only at times are built complete, linked and then switched off, while the
 * component that controls them sits on another object that stays active.
 */
#include "content/scenes/RegionUiBuilder.h"

#include <fstream>
#include <span>

#include <nlohmann/json.hpp>
#include <string>

#include <string>

#include "content/scenes/GameScenes.h"
#include "content/scenes/IncomeRegionNames.h"
#include "content/scenes/SceneKit.h"
#include "engine/core/Log.h"
#include "engine/physics/LayerMask.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasScaler.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "engine/ui/VerticalLayout.h"
#include "game/boats/BoatMerger.h"
#include "game/boats/BoatSeller.h"
#include "game/fishing/FishModel.h"
#include "game/fishing/FishOpener.h"
#include "game/fishing/MoneyDrawer.h"
#include "game/session/IncomeDisplay.h"
#include "game/session/MoneyDisplay.h"
#include "game/session/OpenRegionIncomer.h"
#include "game/session/TimeAwayPayer.h"
#include "game/session/Timer.h"
#include "game/shop/ButtonDate.h"
#include "game/shop/FishSeller.h"
#include "game/shop/IncomeBoost.h"
#include "game/shop/RegionReturner.h"
#include "game/shop/RegionSeller.h"
#include "sdk/core/GameServices.h"

namespace shoal::content {
namespace {

using engine::Vector2;

// The layout, in pixels of the 1080 x 1920 reference screen (portrait).
namespace layout {
// Used twice in Build, as the scaler's reference resolution and as the canvas size; the offsets
// and sizes below assume it.
constexpr Vector2 ReferenceScreen{1080.0f, 1920.0f};

constexpr Vector2 WalletAt{0.0f, -40.0f};
// Narrow enough that the incomes at the top right never stand under it.
constexpr Vector2 WalletSize{360.0f, 120.0f};
// Offsets count from the anchor with y upward, so parts at the top take a negative y and parts at
// the right a negative x. The timer at (30, -40) stands 30 from the left edge and 40 below the
// top.
constexpr Vector2 TimerAt{30.0f, -40.0f};
constexpr Vector2 TimerSize{240.0f, 70.0f};
// The timer above ends 40 + 70 = 110 below the top, which leaves a gap of 30.
constexpr Vector2 ReturnAt{30.0f, -140.0f};
constexpr Vector2 ReturnSize{200.0f, 120.0f};
constexpr Vector2 IncomesAt{-30.0f, -40.0f};
// The column's left edge is at 1080 - 30 - 330 = 720, just where the centred wallet ends (540 +
// 180). Widening either one makes them overlap.
constexpr Vector2 IncomeSize{330.0f, 60.0f};
constexpr float IncomeSpacing = 6.0f;
// Leaves room for three income rows: they end 40 + 3 * 60 + 2 * 6 = 232 below the top. A fourth
// would end at 298 and run into this button.
constexpr Vector2 RegionAt{-30.0f, -260.0f};
constexpr Vector2 RegionSize{260.0f, 160.0f};
constexpr Vector2 BoatAt{40.0f, 40.0f};
constexpr Vector2 FishAt{0.0f, 40.0f};
constexpr Vector2 BoostAt{-40.0f, 40.0f};
// Three of these fill the bottom row: 40 to 340, 390 to 690 and 740 to 1040, with gaps of 50. A
// wider button eats into the gaps on both sides of the middle one.
constexpr Vector2 ShopButtonSize{300.0f, 240.0f};
// The boat button below reaches up to 40 + 240 = 280, so the merge button clears it by 40.
constexpr Vector2 MergeAt{40.0f, 320.0f};
constexpr Vector2 MergeSize{300.0f, 160.0f};
constexpr Vector2 LineSize{280.0f, 60.0f};
constexpr Vector2 IconSize{110.0f, 110.0f};
// The merge button is wide and low: its icon stands beside the label and the price.
constexpr Vector2 MergeIconAt{18.0f, 0.0f};
constexpr Vector2 MergeIconSize{104.0f, 104.0f};
constexpr Vector2 MergeLineAt{-14.0f, 0.0f};
// The icon ends at 18 + 104 = 122 and the lines begin at 300 - 14 - 160 = 126, so only 4 pixels
// part them. The same offset and size serve the label in the top corner and the price in the
// bottom one.
constexpr Vector2 MergeLineSize{160.0f, 60.0f};
// The region button: where it leads on top, the lock and the price side by side below.
constexpr Vector2 DestinationAt{0.0f, -8.0f};
constexpr Vector2 DestinationSize{240.0f, 54.0f};
constexpr Vector2 LockAt{14.0f, 12.0f};
constexpr Vector2 LockSize{84.0f, 84.0f};
constexpr Vector2 RegionPriceAt{-12.0f, 22.0f};
// The lock ends at 14 + 84 = 98 and the price begins at 260 - 12 - 140 = 108. Upward, the lock
// reaches 96 and the destination line starts at 160 - 8 - 54 = 98, so neither can grow much.
constexpr Vector2 RegionPriceSize{140.0f, 60.0f};
constexpr Vector2 BadgeAt{-8.0f, -8.0f};
constexpr Vector2 BadgeSize{46.0f, 46.0f};
constexpr Vector2 TapToContinueAt{0.0f, -330.0f};
constexpr Vector2 AwayCardSize{860.0f, 420.0f};
constexpr Vector2 AwayLineSize{800.0f, 70.0f};
constexpr Vector2 AwayTitleSize{800.0f, 110.0f};
// Measured from the screen's centre, the model covers 320 down to -80, the name -130 to -190, the
// price -210 to -270 and the tap hint -300 to -360. Moving one means checking its neighbours.
constexpr Vector2 PanelModelAt{0.0f, 120.0f};
constexpr Vector2 PanelModelSize{400.0f, 400.0f};
constexpr Vector2 PanelNameAt{0.0f, -160.0f};
constexpr Vector2 PanelPriceAt{0.0f, -240.0f};
constexpr engine::Color PanelShade{0.0f, 0.0f, 0.0f, 0.6f};
constexpr engine::Color BlackoutShade{0.0f, 0.0f, 0.0f, 0.45f};
// Behind a HUD text over the sky or the trees, which no colour of text reads against everywhere.
constexpr engine::Color TextPlate{0.02f, 0.06f, 0.14f, 0.6f};
constexpr int LabelFontSize = 34;
constexpr int PriceFontSize = 44;
constexpr int WalletFontSize = 64;
constexpr int MoneyTextFontSize = 56;
}  // namespace layout

namespace sprites {
// These names come in pairs, a usual look and its alternative, which the button components receive
// as names. Other sprites are named where they are used.
constexpr const char* Button = "button";
constexpr const char* ButtonGray = "button_gray";
constexpr const char* Region = "region";
constexpr const char* RegionNoMoney = "region_no_money";
}  // namespace sprites

// Returns the element so that a caller can change it further or keep its address in the component
// that will write to it.
engine::Text& AddText(engine::GameObject& object, std::string text, int fontSize) {
    auto& element = object.AddComponent<engine::Text>();
    element.text = std::move(text);
    element.fontSize = fontSize;
    // Labels never swallow a tap meant for the button they sit on.
    element.raycastTarget = false;
    return element;
}

// Unlike AddText, this leaves raycastTarget at the image's own default. A caller whose image must
// let taps through has to switch it off.
engine::Image& AddImage(engine::GameObject& object, std::string sprite) {
    auto& image = object.AddComponent<engine::Image>();
    image.sprite = std::move(sprite);
    return image;
}

// A plate that never takes a tap: the rod fishes under it.
void Plate(engine::GameObject& object) {
    auto& plate = AddImage(object, "");
    plate.color = layout::TextPlate;
    plate.raycastTarget = false;
}

// Serves a single Build call. It keeps the region by reference, so the region has to outlive the
// builder.
class RegionUiBuilder {
  public:
    RegionUiBuilder(engine::Runtime& runtime, const RegionData& region)
        : runtime_(runtime), region_(region) {}

    RegionUi Build(bool sellsNextRegion) {
        RegionUi ui;
        engine::GameObject& canvasObject = runtime_.CreateObject("Canvas");
        canvasObject.SetLayer(engine::LayerMask::UI);
        ui.canvas = &canvasObject.AddComponent<engine::Canvas>();
        auto& scaler = canvasObject.AddComponent<engine::CanvasScaler>();
        scaler.referenceResolution = layout::ReferenceScreen;
        canvasObject.AddComponent<engine::RectTransform>().sizeDelta = layout::ReferenceScreen;
        // Must be set before the calls below, as each of them hangs its objects under *canvas_.
        canvas_ = &canvasObject;

        ui.playerMoneyTexts = &PlayerMoneyTexts();
        Wallet();
        PlayTimer();
        ui.incomes = &Incomes();
        ui.boatSeller =
            &ShopButton<game::BoatSeller>("BoatButton", anchor::BottomLeft, layout::BoatAt, "Boat",
                                          "icon_boat", region_.boatSeller);
        ui.fishSeller =
            &ShopButton<game::FishSeller>("FishButton", anchor::BottomCentre, layout::FishAt,
                                          "Fish", "icon_fish", region_.fishSeller);
        // ShopButton sets what the shop buttons have in common; a value that belongs to one kind
        // is added on the returned component, as here and for the boost.
        ui.fishSeller->_fishAddByLevel = region_.fishAddByLevel;
        ui.incomeBoost =
            &ShopButton<game::IncomeBoost>("BoostButton", anchor::BottomRight, layout::BoostAt,
                                           "Boost", "icon_boost", region_.incomeBoost);
        ui.incomeBoost->_speedByLevel = region_.speedByLevel;
        ui.boatMerger = &MergeButton();
        // In the last region this field is left as RegionUi initialises it, so code that uses the
        // region seller has to allow for there being none.
        if (sellsNextRegion) {
            ui.regionSeller = &RegionButton();
        }
        ui.regionReturner = &ReturnButton();
        // Last, so the panel lies over everything else while it shows.
        ui.fishOpener = &NewFishPanel();
        // Comes after the new-fish panel and so lies above it if both show. The payer is not put
        // into ui, because this method makes its links itself.
        TimeAwayPanel();
        return ui;
    }

  private:
    // Drawn on the layer that never blocks the rod, so fishing goes on under a rising text.
    game::MoneyDrawer& PlayerMoneyTexts() {
        engine::GameObject& text = runtime_.CreateTemplate("Player money text");
        // The layer is set here on the template and again on the holder below. Change both
        // together, or the texts and their holder end up on different layers.
        text.SetLayer(engine::LayerMask::NotReflection);
        engine::Text& prefab = AddText(text, "", layout::MoneyTextFontSize);

        engine::GameObject& object = Child(runtime_, "PlayerMoneyTexts", *canvas_);
        object.SetLayer(engine::LayerMask::NotReflection);
        Place(object, FullParent());
        auto& drawer = object.AddComponent<game::MoneyDrawer>();
        // The same structure also describes the boats' money texts, but this drawer takes the
        // player's set.
        const MoneyTextData& data = region_.playerMoneyText;
        drawer._prefabMoney = &prefab;
        drawer._heightFly = data.heightFly;
        drawer._time = data.time;
        drawer._height = data.height;
        drawer._percentHideTime = data.percentHideTime;
        return drawer;
    }

    void Wallet() {
        engine::GameObject& panel =
            UiChild(runtime_, "Wallet", *canvas_,
                    Anchored(anchor::TopCentre, layout::WalletAt, layout::WalletSize));
        AddImage(panel, "wallet");
        engine::GameObject& amount = UiChild(runtime_, "Amount", panel, FullParent());
        // The display sits on the panel and writes to a text on a child that fills it, so the
        // amount follows the wallet's size.
        panel.AddComponent<game::MoneyDisplay>()._text =
            &AddText(amount, "", layout::WalletFontSize);
    }

    void PlayTimer() {
        engine::GameObject& object =
            UiChild(runtime_, "Timer", *canvas_,
                    Anchored(anchor::TopLeft, layout::TimerAt, layout::TimerSize));
        // The plate and the text share this object and both let taps pass, so the rod can still
        // fish under the timer.
        Plate(object);
        object.AddComponent<game::Timer>()._text = &AddText(object, "", layout::LabelFontSize);
    }

    // Makes a template, not a child of the canvas, so it gets its layer and rect by hand here
    // instead of through UiChild.
    game::IncomeDisplay& IncomeLabel(std::string name) {
        engine::GameObject& label = runtime_.CreateTemplate(std::move(name));
        label.SetLayer(engine::LayerMask::UI);
        auto& rect = label.AddComponent<engine::RectTransform>();
        // With both anchors in one point the label has a fixed size, so sizeDelta is the size
        // itself and not a difference from the parent's.
        rect.anchorMin = rect.anchorMax = rect.pivot = anchor::TopRight;
        rect.sizeDelta = layout::IncomeSize;
        Plate(label);
        auto& display = label.AddComponent<game::IncomeDisplay>();
        display._text = &AddText(label, "", layout::LabelFontSize);
        // The region's name stands at the left of the same line.
        display._text->alignment = engine::TextAnchor::MiddleRight;
        return display;
    }

    game::OpenRegionIncomer& Incomes() {
        // The column is given the size of one row; the vertical layout spaces whatever rows are
        // put under it.
        engine::GameObject& column =
            UiChild(runtime_, "Incomes", *canvas_,
                    Anchored(anchor::TopRight, layout::IncomesAt, layout::IncomeSize));
        column.AddComponent<engine::VerticalLayout>().spacing = layout::IncomeSpacing;
        column.AddComponent<IncomeRegionNames>();
        auto& incomer = column.AddComponent<game::OpenRegionIncomer>();
        // Two templates with the same look, one for the region being played and one for the
        // others. Neither is parented to the column, so no row exists yet at this point.
        incomer._otherRegion = &IncomeLabel("Other region income");
        incomer._currentRegion = &IncomeLabel("Region income");
        return incomer;
    }

    // The visible parts of a shop button under `face`: background, icon, label, price and the
    // grey overlay shown while the purchase is out of reach.
    // A tall button stacks label, icon and price; a low one puts the icon beside the two lines.
    game::ButtonDate& ButtonParts(engine::GameObject& holder, engine::GameObject& face,
                                  const char* label, const char* icon, bool iconBeside = false) {
        // The holder carries the data component and the face carries the visible parts. Shop
        // buttons pass one object as both; the merge button passes a child as the face, so that
        // hiding it leaves the holder active.
        auto& parts = holder.AddComponent<game::ButtonDate>();
        parts._imageBackGround = &AddImage(face, sprites::Button);
        engine::GameObject& iconObject =
            UiChild(runtime_, "Icon", face,
                    iconBeside ? Anchored({0.0f, 0.5f}, layout::MergeIconAt, layout::MergeIconSize)
                               : Anchored(anchor::Centre, {0.0f, 0.0f}, layout::IconSize));
        parts._imageIcon = &AddImage(iconObject, icon);
        // In a tall button of 240 the label takes the top 60, the icon 65 to 175 and the price 180
        // to 240, which leaves 5 pixels between them. A larger icon would touch the lines.
        parts._textLabel = &AddText(
            UiChild(runtime_, "Label", face,
                    iconBeside
                        ? Anchored(anchor::TopRight, layout::MergeLineAt, layout::MergeLineSize)
                        : Anchored(anchor::TopCentre, {0.0f, 0.0f}, layout::LineSize)),
            label, layout::LabelFontSize);
        parts._textPrice = &AddText(
            UiChild(runtime_, "Price", face,
                    iconBeside
                        ? Anchored(anchor::BottomRight, layout::MergeLineAt, layout::MergeLineSize)
                        : Anchored(anchor::BottomCentre, {0.0f, 0.0f}, layout::LineSize)),
            "", layout::PriceFontSize);
        // Made after the icon and the texts so that it lies over them and darkens the whole face.
        engine::GameObject& blackout = UiChild(runtime_, "Blackout", face, FullParent());
        parts._blackout = &AddImage(blackout, "");
        parts._blackout->color = layout::BlackoutShade;
        return parts;
    }

    // Button must derive from game::PriceChanger, because Prices fills the fields of that base.
    // The component, its data and its visible parts all go on one object.
    template <class Button>
    Button& ShopButton(const char* name, Vector2 anchor, Vector2 position, const char* label,
                       const char* icon, const ButtonPriceData& price) {
        engine::GameObject& object =
            UiChild(runtime_, name, *canvas_, Anchored(anchor, position, layout::ShopButtonSize));
        auto& button = object.AddComponent<Button>();
        Prices(button, ButtonParts(object, object, label, icon), price);
        return button;
    }

    static void Prices(game::PriceChanger& button, game::ButtonDate& parts,
                       const ButtonPriceData& price) {
        // Keeps the address of the parts, so they must live as long as the button; both callers
        // put the two on the same object.
        button._buttonDate = &parts;
        // Repeats the sprite that ButtonParts gives the background image. If one changes, the
        // other has to follow, or the button's look changes when this name is applied.
        button._backGround = sprites::Button;
        button._grayBackGround = sprites::ButtonGray;
        button._startPrise = price.startPrice;
        button._priceIncrease = price.priceIncrease;
    }

    // The merger stays enabled while its visible part comes and goes with the chance to merge.
    game::BoatMerger& MergeButton() {
        engine::GameObject& object =
            UiChild(runtime_, "MergeButton", *canvas_,
                    Anchored(anchor::BottomLeft, layout::MergeAt, layout::MergeSize));
        engine::GameObject& face = UiChild(runtime_, "Visible", object, FullParent());
        auto& merger = object.AddComponent<game::BoatMerger>();
        Prices(merger, ButtonParts(object, face, "Merge", "icon_merge", true), region_.boatMerger);
        merger._root = &face;
        // This is only the starting state; the merger reaches the face through _root.
        face.SetActive(false);
        return merger;
    }

    game::RegionSeller& RegionButton() {
        engine::GameObject& object =
            UiChild(runtime_, "RegionButton", *canvas_,
                    Anchored(anchor::TopRight, layout::RegionAt, layout::RegionSize));
        // The seller goes on the outer object, so it stays active while the face below is hidden.
        auto& seller = object.AddComponent<game::RegionSeller>();
        engine::GameObject& face = UiChild(runtime_, "Visible", object, FullParent());
        seller._root = &face;
        // One fixed price instead of a start and a step, which is why this button does not go
        // through Prices.
        seller._price = region_.regionPrice;
        seller._backGround = &AddImage(face, sprites::Region);
        seller._backGroundDefault = sprites::Region;
        seller._backGroundNoMoney = sprites::RegionNoMoney;
        seller._text = &AddText(
            UiChild(runtime_, "Price", face,
                    Anchored(anchor::BottomRight, layout::RegionPriceAt, layout::RegionPriceSize)),
            "", layout::PriceFontSize);
        // The returned text is not kept, since the destination stays the same for the whole scene.
        // The price text above goes to the seller instead.
        AddText(
            UiChild(runtime_, "Destination", face,
                    Anchored(anchor::TopCentre, layout::DestinationAt, layout::DestinationSize)),
            NextRegionName() + "  >", layout::LabelFontSize);
        // A small "new" mark inside the corner until the next region is bought.
        engine::GameObject& badge =
            UiChild(runtime_, "AdBadge", face,
                    Anchored(anchor::TopRight, layout::BadgeAt, layout::BadgeSize));
        AddImage(badge, "badge_new");
        seller.AdImage = &badge;
        engine::GameObject& lock = UiChild(
            runtime_, "Lock", face, Anchored(anchor::BottomLeft, layout::LockAt, layout::LockSize));
        AddImage(lock, "lock");
        seller._disableOnOpen = {&lock};
        // Added last, so the shade covers the price, the destination, the badge and the lock
        // alike.
        engine::GameObject& blackout = UiChild(runtime_, "Blackout", face, FullParent());
        seller._imageBlackOut = &AddImage(blackout, "");
        seller._imageBlackOut->color = layout::BlackoutShade;
        // Shown once enough has been played.
        face.SetActive(false);
        return seller;
    }

    // Made without a condition, in the first region too; this builder does not decide whether
    // there is a region to go back to.
    game::RegionReturner& ReturnButton() {
        engine::GameObject& object =
            UiChild(runtime_, "ReturnButton", *canvas_,
                    Anchored(anchor::TopLeft, layout::ReturnAt, layout::ReturnSize));
        AddImage(object, "return");
        return object.AddComponent<game::RegionReturner>();
    }

    // A panel over the whole screen that shows a newly bought fish until it is tapped.
    game::FishOpener& NewFishPanel() {
        // The opener has an object of its own beside the panel. On the panel it would become
        // inactive together with it.
        auto& opener = Child(runtime_, "FishOpener", *canvas_).AddComponent<game::FishOpener>();
        engine::GameObject& panel = UiChild(runtime_, "NewFishPanel", *canvas_, FullParent());
        AddImage(panel, "").color = layout::PanelShade;
        auto& tap = panel.AddComponent<engine::Button>();
        // The button is on the full-screen panel, so a tap need not hit the fish or the texts.
        tap.onClick.Subscribe(&opener, &game::FishOpener::Click);
        opener._root = &panel;

        // One model for each kind the region lists; an empty list gives none. They all stand in
        // the same place, so each starts hidden and no two should show at once.
        for (const FishKindData& kind : region_.fish) {
            engine::GameObject& model =
                UiChild(runtime_, "Model " + game::FishTypeName(kind.type), panel,
                        Anchored(anchor::Centre, layout::PanelModelAt, layout::PanelModelSize));
            model.AddComponent<game::FishModel>()._fishType = kind.type;
            model.SetActive(false);
            opener._fishModels.push_back(model.GetComponent<game::FishModel>());
        }
        opener._fishNameDisplay =
            &AddText(UiChild(runtime_, "Name", panel,
                             Anchored(anchor::Centre, layout::PanelNameAt, layout::LineSize)),
                     "", layout::WalletFontSize);
        opener._price =
            &AddText(UiChild(runtime_, "Price", panel,
                             Anchored(anchor::Centre, layout::PanelPriceAt, layout::LineSize)),
                     "", layout::PriceFontSize);
        // The card holds the game until it is tapped: it says so.
        AddText(UiChild(runtime_, "TapToContinue", panel,
                        Anchored(anchor::Centre, layout::TapToContinueAt, layout::LineSize)),
                "Tap to continue", layout::LabelFontSize);
        // Hidden once its children exist and the opener holds its links to them.
        panel.SetActive(false);
        return opener;
    }

    // Rules of the pay for time away from the content file; a bad file or value is logged and
    // the default kept.
    static game::TimeAwayRules TimeAwayRulesFromContent() {
        // Starts from the defaults that TimeAwayRules sets itself. Each key then replaces its own
        // value, so one bad entry does not cost the others.
        game::TimeAwayRules rules;
        const auto file = RegionsFolder() / "TimeAway.json";
        try {
            // A file that cannot be opened needs no check of its own: parse finds no input and
            // throws, and the handler below logs it.
            std::ifstream in(file);
            const auto data = nlohmann::json::parse(in);
            auto read = [&](const char* key, double& value, double scale) {
                // The order of the tests matters: the const operator[] requires an existing key,
                // and get<double> throws on a value that is not a number. Zero is accepted; a
                // value of the wrong kind ends in the same warning as a missing one.
                if (data.contains(key) && data[key].is_number() && data[key].get<double>() >= 0.0) {
                    value = data[key].get<double>() * scale;
                } else {
                    engine::Log::Warning(file.string() + ": " + key +
                                         " is missing or negative; the default stays");
                }
            };
            read("minimum_seconds", rules.minimumSeconds, 1.0);
            // The file gives hours while the rule holds seconds: a cap_hours of 2 becomes 2 * 3600
            // = 7200.
            read("cap_hours", rules.capSeconds, 3600.0);
            read("rate", rules.rate, 1.0);
        } catch (const nlohmann::json::exception& error) {
            // Parsing comes before the first read, so after a syntax error no rule has been
            // changed.
            engine::Log::Warning(file.string() + ": " + error.what() +
                                 "; the pay for time away keeps its defaults");
        }
        return rules;
    }

    // The panel that offers the pay for time away; hidden until there is some.
    void TimeAwayPanel() {
        engine::GameObject& panel = UiChild(runtime_, "TimeAwayPanel", *canvas_, FullParent());
        AddImage(panel, "").color = layout::PanelShade;
        // Kept beside the panel, not on it, for the same reason as the fish opener: the panel is
        // switched off below.
        auto& payer =
            Child(runtime_, "TimeAwayPayer", *canvas_).AddComponent<game::TimeAwayPayer>();
        payer._root = &panel;
        payer.rules = TimeAwayRulesFromContent();
        // Only the address is stored, so the clock must live at least as long as the payer.
        payer.serverClock = &sdk::GameServices::ServerClock();
        panel.AddComponent<engine::Button>().onClick.Subscribe(&payer,
                                                               &game::TimeAwayPayer::Collect);
        engine::GameObject& card = UiChild(
            runtime_, "Card", panel, Anchored(anchor::Centre, {0.0f, 0.0f}, layout::AwayCardSize));
        // The card and the coin let taps through to the panel behind them, whose button does the
        // collecting.
        AddImage(card, "hint_panel").raycastTarget = false;
        // Two lines where the cap applied.
        payer._away =
            &AddText(UiChild(runtime_, "Title", card,
                             Anchored(anchor::TopCentre, {0.0f, -24.0f}, layout::AwayTitleSize)),
                     "", layout::LabelFontSize);
        engine::GameObject& coin = UiChild(
            runtime_, "Coin", card, Anchored(anchor::Centre, {-150.0f, 0.0f}, layout::IconSize));
        AddImage(coin, "coin").raycastTarget = false;
        payer._amount = &AddText(UiChild(runtime_, "Amount", card,
                                         Anchored(anchor::Centre, {40.0f, 0.0f}, layout::LineSize)),
                                 "", layout::WalletFontSize);
        AddText(UiChild(runtime_, "Collect", card,
                        Anchored(anchor::BottomCentre, {0.0f, 30.0f}, layout::AwayLineSize)),
                "Tap to collect", layout::PriceFontSize);
        panel.SetActive(false);
    }

    // The region the region button opens: the next in build order.
    std::string NextRegionName() const {
        const auto names = std::span(RegionNames);
        // Stops one short of the end, so names[i + 1] stays in range. With names A, B and C, the
        // region B gives C, while C, like a name not in the list, gets the fallback text. Writing
        // the test as i + 1 also avoids the wrap of size() - 1 on an empty list.
        for (std::size_t i = 0; i + 1 < names.size(); ++i) {
            if (region_.name == names[i]) {
                return names[i + 1];
            }
        }
        return "Next lake";
    }

    engine::Runtime& runtime_;
    const RegionData& region_;
    // Null until Build has made the canvas. The methods that dereference it may run only after
    // that.
    engine::GameObject* canvas_ = nullptr;
};

}  // namespace

// The builder is a temporary that ends with this statement. The click handlers are bound to
// components and not to it, so nothing refers to it afterwards.
RegionUi BuildRegionUi(engine::Runtime& runtime, const RegionData& region, bool sellsNextRegion) {
    return RegionUiBuilder(runtime, region).Build(sellsNextRegion);
}

}  // namespace shoal::content
