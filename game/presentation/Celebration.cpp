#include "game/presentation/Celebration.h"

#include <algorithm>
#include <cmath>

#include "engine/camera/Camera.h"
#include "engine/core/GameObject.h"
#include "engine/core/Runtime.h"
#include "engine/core/Time.h"
#include "engine/fx/ParticleEffect.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Text.h"
#include "game/boats/BoatEllipseCase.h"
#include "game/boats/BoatEllipseMoverCreator.h"
#include "game/boats/BoatMerger.h"
#include "game/session/CustomPrefs.h"
#include "game/session/Level.h"
#include "platform/Platform.h"

namespace shoal::game {
namespace {

constexpr int NoBoatLevel = -1;
// The banner overshoots this much as it pops up.
constexpr float PopOvershoot = 0.18f;

void ReplaceAll(std::string& text, const std::string& mark, const std::string& value) {
    for (auto at = text.find(mark); at != std::string::npos;
         at = text.find(mark, at + value.size())) {
        text.replace(at, mark.size(), value);
    }
}

// Rises past 1 and settles back: 0 at t = 0, 1 + overshoot near the middle, 1 at t = 1.
float Pop(float t) {
    t = std::clamp(t, 0.0f, 1.0f);
    return std::sin(t * 1.5f * 3.14159265f) * PopOvershoot * (1.0f - t) + t * (2.0f - t);
}

}  // namespace

void Celebration::OnEnabled() {
    BoatMerger::OnBoatMerge.Subscribe(this, &Celebration::CheckBoatLevel);
}

// Boats already on the water when the region opens were seen before; only a merge beyond them
// is news. A region other than the first is new the first time it starts.
void Celebration::OnStarted() {
    _banner->SetActive(false);
    auto& prefs = platform::Platform::Prefs();
    const int present = HighestBoatLevel();
    if (present > prefs.GetInt(BoatLevelKey, NoBoatLevel)) {
        prefs.SetInt(BoatLevelKey, present);
    }
    const bool opened = runtime().scenes().activeScene().buildIndex > Level::FirstLevelBuildIndex;
    if (opened && !CustomPrefs::GetBoolLevel(RegionOpeningKey, false)) {
        CustomPrefs::SetBoolLevel(RegionOpeningKey, true);
        std::string text = _regionOpenedText;
        ReplaceAll(text, "{region}", Level::GetCurrentLevelName());
        Celebrate(std::move(text));
    }
}

void Celebration::OnDisabled() {
    BoatMerger::OnBoatMerge.Unsubscribe(this, &Celebration::CheckBoatLevel);
}

void Celebration::RemapReferences(const engine::CloneMap& map) {
    map.Remap(_banner);
    map.Remap(_bannerText);
    map.Remap(_confetti);
    map.Remap(_lanes);
}

void Celebration::CheckBoatLevel() {
    auto& prefs = platform::Platform::Prefs();
    const int highest = HighestBoatLevel();
    if (highest <= prefs.GetInt(BoatLevelKey, NoBoatLevel)) {
        return;
    }
    prefs.SetInt(BoatLevelKey, highest);
    std::string text = _boatLevelText;
    ReplaceAll(text, "{level}", std::to_string(highest + 1));
    Celebrate(std::move(text));
}

int Celebration::HighestBoatLevel() const {
    int highest = NoBoatLevel;
    if (_lanes != nullptr) {
        for (const BoatEllipseCase* lane : _lanes->Lanes()) {
            if (!lane->boats.empty()) {
                highest = std::max(highest, lane->number);
            }
        }
    }
    return highest;
}

void Celebration::Celebrate(std::string text) {
    _lastBanner = std::move(text);
    _bannerText->text = _lastBanner;
    _show.Stop();
    _show = StartRoutine(Showing());
}

// Where the camera looks at the water, so the burst fills the view whichever camera is on; it
// grows with the camera's height.
void Celebration::BurstConfetti() {
    engine::Camera* camera = engine::Camera::Main();
    if (camera == nullptr || _confetti == nullptr) {
        return;
    }
    const engine::Transform& eye = camera->transform();
    const float water = _lanes != nullptr ? _lanes->transform().position().y : 0.0f;
    const engine::Vector3 forward = eye.forward();
    const float height = std::max(1.0f, eye.position().y - water);
    const float along = forward.y < -0.05f ? height / -forward.y : height;
    const engine::Vector3 at = eye.position() + forward * along;
    engine::Transform& burst = _confetti->transform();
    burst.SetPosition(at);
    burst.SetLocalScale(engine::Vector3(height * _confettiReach * 0.25f));
    _confetti->gameObject().SetActive(true);
    _confetti->Play();
}

engine::Routine Celebration::Showing() {
    _banner->SetActive(true);
    // A region's cameras take their places in its first frame; the burst follows them.
    co_await engine::NextFrame{};
    BurstConfetti();
    auto* group = _banner->GetComponent<engine::CanvasGroup>();
    engine::Transform& place = _banner->transform();
    float shown = 0.0f;
    while (shown < _showSeconds) {
        const float pop = Pop(shown / std::max(_popSeconds, 1e-3f));
        // After the pop the banner breathes gently until it fades.
        const float breath =
            shown > _popSeconds ? 0.04f * std::sin((shown - _popSeconds) * 6.0f) : 0.0f;
        place.SetLocalScale(engine::Vector3(pop + breath, pop + breath, 1.0f));
        if (group != nullptr) {
            group->alpha =
                std::clamp((_showSeconds - shown) / std::max(_fadeSeconds, 1e-3f), 0.0f, 1.0f);
        }
        co_await engine::NextFrame{};
        shown += engine::Time::UnscaledDeltaTime();
    }
    _banner->SetActive(false);
}

}  // namespace shoal::game
