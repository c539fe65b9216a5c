#include "content/scenes/CelebrationBuilder.h"

#include <algorithm>

#include "content/scenes/SceneKit.h"
#include "engine/fx/ParticleEffect.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/presentation/Celebration.h"

namespace shoal::content {
namespace {

// In the 1080 x 1920 layout: above the middle, clear of every button, its tails on screen.
constexpr engine::Vector2 BannerAt{0.0f, 200.0f};
constexpr engine::Vector2 BannerSize{780.0f, 210.0f};
constexpr int BannerFontSize = 64;
// Confetti flies a little longer than the banner's pop, and is gone before the banner.
constexpr float ConfettiSecondsAtLeast = 2.0f;

}  // namespace

void BuildCelebration(engine::Runtime& runtime, const RegionData& region, const Fleet& fleet,
                      const RegionUi& ui) {
    engine::GameObject& banner = UiChild(runtime, "CelebrationBanner", ui.canvas->gameObject(),
                                         Anchored(anchor::Centre, BannerAt, BannerSize));
    // The show never stands between the player and the game.
    banner.AddComponent<engine::CanvasGroup>().blocksRaycasts = false;
    auto& ribbon = banner.AddComponent<engine::Image>();
    ribbon.sprite = "banner";
    ribbon.raycastTarget = false;
    auto& text = UiChild(runtime, "Text", banner, FullParent()).AddComponent<engine::Text>();
    text.fontSize = BannerFontSize;
    text.raycastTarget = false;

    engine::GameObject& confetti = runtime.CreateObject("CelebrationConfetti");
    auto& burst = confetti.AddComponent<engine::ParticleEffect>();
    burst.duration = std::max(region.effects.confetti, ConfettiSecondsAtLeast);

    auto& celebration = runtime.CreateObject("Celebration").AddComponent<game::Celebration>();
    celebration._banner = &banner;
    celebration._bannerText = &text;
    celebration._confetti = &burst;
    celebration._lanes = fleet.lanes;
}

}  // namespace shoal::content
