#include "game/presentation/StudyHints.h"

#include "engine/core/GameObject.h"
#include "game/boats/BoatMerger.h"
#include "game/presentation/StudyBoatSeller.h"
#include "game/session/CustomPrefs.h"
#include "game/shop/PriceChanger.h"
#include "platform/Platform.h"

namespace shoal::game {
namespace {

constexpr int Undecided = -1;

std::string OfferedKey() {
    return std::string(CustomPrefs::BoolPrefix) + StudyHints::IsStudyHintsOffered;
}

}  // namespace

bool StudyHints::IsOffered() {
    return platform::Platform::Prefs().GetInt(OfferedKey(), Undecided) == 1;
}

void StudyHints::OnStarted() {
    for (engine::GameObject* hint : _hints) {
        hint->SetActive(false);
    }
    // Decided at the first start that has these hints: a player past the first boat by then
    // already plays without them.
    if (platform::Platform::Prefs().GetInt(OfferedKey(), Undecided) == Undecided) {
        CustomPrefs::SetBool(IsStudyHintsOffered,
                             !CustomPrefs::GetBool(StudyBoatSeller::IsStudyBoatSeller, false));
    }
}

void StudyHints::OnFrame() {
    if (_showing || !IsOffered() ||
        !CustomPrefs::GetBool(StudyBoatSeller::IsStudyBoatSeller, false) ||
        (_firstStepHint != nullptr && _firstStepHint->activeSelf())) {
        return;
    }
    for (int hint = 0; hint < HintCount; ++hint) {
        if (IsDue(static_cast<Hint>(hint))) {
            StartRoutine(Show(static_cast<Hint>(hint)));
            return;
        }
    }
}

bool StudyHints::IsDue(Hint hint) const {
    if (CustomPrefs::GetBool(SeenKeys[hint], false)) {
        return false;
    }
    switch (hint) {
        case Merge:
            return _merger->_root->activeSelf();
        case Fish:
            return _fishSeller->TryBuy();
        case Boost:
            return _boost->TryBuy();
        case HintCount:
            break;
    }
    return false;
}

engine::Routine StudyHints::Show(Hint hint) {
    _showing = true;
    // Saved as it appears: a player who leaves while it shows has seen it.
    CustomPrefs::SetBool(SeenKeys[hint], true);
    _hints[hint]->SetActive(true);
    platform::Platform::Sound().Play(platform::SoundEffect::TutorialStep);
    co_await engine::WaitRealSeconds{ShowSeconds};
    _hints[hint]->SetActive(false);
    _showing = false;
}

void StudyHints::RemapReferences(const engine::CloneMap& map) {
    map.Remap(_merger);
    map.Remap(_fishSeller);
    map.Remap(_boost);
    for (engine::GameObject*& hint : _hints) {
        map.Remap(hint);
    }
    map.Remap(_firstStepHint);
}

}  // namespace shoal::game
