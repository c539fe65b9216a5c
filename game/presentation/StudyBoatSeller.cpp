/*
 * Runs the tutorial in two stages. OnStarted shows the purchase hint with time nearly stopped,
 * unless the saved flag says it was done. The tap on the hint closes it, restores time and starts
 * FishingSequence, which waits for the tutorial fish and then brings back the swim area and the
 * lanes.
 */
#include "game/presentation/StudyBoatSeller.h"

#include "engine/core/Time.h"
#include "engine/ui/Text.h"
#include "game/boats/BoatSeller.h"
#include "game/presentation/StudyFishing.h"
#include "game/session/CustomPrefs.h"
#include "game/session/Level.h"
#include "game/session/MoneyDisplayHandler.h"
#include "platform/Platform.h"

namespace shoal::game {

void StudyBoatSeller::OnStarted() {
    // Returning here leaves _isShowingPurchaseHint false, so taps do nothing either.
    if (CustomPrefs::GetBool(IsStudyBoatSeller, false)) {
        return;
    }
    _rootStudyBuy->SetActive(true);
    // The swim area and ellipse mover stay off through both stages, until the end of
    // FishingSequence.
    _rootSwimAreaFish->SetActive(false);
    _ellipseMover->SetActive(false);
    engine::Time::SetTimeScale(FrozenTimeScale);
    _textPrice->text = MoneyDisplayHandler::CastMoney(_boatSeller->CountProgress());
    _isShowingPurchaseHint = true;
    platform::Platform::Sound().Play(platform::SoundEffect::TutorialStep);
}

void StudyBoatSeller::OnPointerClick() {
    // Only the hint on screen takes the tap: a later tap must not start the fishing part again.
    if (!_isShowingPurchaseHint) {
        return;
    }
    _isShowingPurchaseHint = false;
    // Saved before the purchase is tried, so a player who cannot pay still leaves the hint.
    CustomPrefs::SetBool(IsStudyBoatSeller, true);
    if (_boatSeller->TryBuy()) {
        _boatSeller->Buy();
    }
    // Restored whether or not the purchase went through.
    engine::Time::SetTimeScale(1.0f);
    _rootStudyBuy->SetActive(false);
    StartRoutine(FishingSequence());
}

engine::Routine StudyBoatSeller::FishingSequence() {
    // Activating this object lets StudyFishing start and spawn its fish.
    _rootStudyFish->gameObject().SetActive(true);
    co_await engine::WaitSeconds{FishHintDelaySeconds};
    _rootStudyFishUI->SetActive(true);
    platform::Platform::Sound().Play(platform::SoundEffect::TutorialStep);
    // One disposed fish is enough, since StudyFishing then disposes of the others itself.
    co_await engine::WaitUntil{[this] { return _rootStudyFish->IsFullFishDispose(); }};
    _rootStudyFishUI->SetActive(false);
    _rootSwimAreaFish->SetActive(true);
    _ellipseMover->SetActive(true);
    _level->SaveCurrentIncome();
    platform::Platform::Sound().Play(platform::SoundEffect::TutorialStep);
}

void StudyBoatSeller::RemapReferences(const engine::CloneMap& map) {
    map.Remap(_boatSeller);
    map.Remap(_textPrice);
    map.Remap(_rootStudyBuy);
    map.Remap(_rootStudyFish);
    map.Remap(_rootStudyFishUI);
    map.Remap(_rootSwimAreaFish);
    map.Remap(_ellipseMover);
    map.Remap(_level);
}

}  // namespace shoal::game
