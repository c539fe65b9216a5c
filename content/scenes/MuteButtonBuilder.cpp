#include "content/scenes/MuteButtonBuilder.h"

#include "content/scenes/SceneKit.h"
#include "engine/ui/Image.h"
#include "game/presentation/MuteButton.h"

namespace shoal::content {
namespace {

// Pixels of the 1080 x 1920 reference screen: right of the return button, between the timer
// and the speed buttons and clear of the wallet, where it covers no other button or hint.
namespace layout {
constexpr engine::Vector2 MuteAt{250.0f, -165.0f};
constexpr engine::Vector2 MuteSize{100.0f, 100.0f};
constexpr engine::Vector2 IconSize{64.0f, 64.0f};
}  // namespace layout

}  // namespace

void BuildMuteButton(engine::Runtime& runtime, engine::GameObject& canvas) {
    engine::GameObject& object = UiChild(
        runtime, "MuteButton", canvas, Anchored(anchor::TopLeft, layout::MuteAt, layout::MuteSize));
    object.AddComponent<engine::Image>().sprite = "button";
    auto& icon =
        UiChild(runtime, "Icon", object, Anchored(anchor::Centre, {0.0f, 0.0f}, layout::IconSize))
            .AddComponent<engine::Image>();
    icon.raycastTarget = false;
    auto& button = object.AddComponent<game::MuteButton>();
    button._icon = &icon;
    button._soundOn = "sound_on";
    button._soundOff = "sound_off";
}

}  // namespace shoal::content
