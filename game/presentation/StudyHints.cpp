/*
 * Shows one-time tutorial hints. At start every hint object is hidden and the stored offer flag is
 * settled if it has no value yet. From then on each frame picks the first unseen hint whose
 * condition holds and starts a routine that displays it for a fixed real time. The routine and the
 * frame check share _showing, which keeps two hints from overlapping, while the stored seen flags
 * keep a hint from coming back.
 */
#include "game/presentation/StudyHints.h"

#include <array>
#include <string>

#include "engine/core/GameObject.h"
#include "game/boats/BoatMerger.h"
#include "game/presentation/StudyBoatSeller.h"
#include "game/session/CustomPrefs.h"
#include "game/shop/PriceChanger.h"
#include "platform/Platform.h"

namespace shoal::game {
namespace {

// Differs from the stored 0 and 1, so a key that was never written can be told from a stored "no".
constexpr int Undecided = -1;

// Read every frame: the stored keys are built once.
const std::string& OfferedKey() {
    static const std::string key = CustomPrefs::StoredKey(StudyHints::IsStudyHintsOffered);
    return key;
}

bool BoatSellerStudied() {
    static const std::string key = CustomPrefs::StoredKey(StudyBoatSeller::IsStudyBoatSeller);
    return CustomPrefs::GetBoolStored(key, false);
}

bool Seen(std::size_t hint) {
    // Built on the first call and kept; the index is not checked, so callers must pass a value
    // below HintCount.
    static const auto keys = [] {
        std::array<std::string, StudyHints::HintCount> stored;
        for (std::size_t i = 0; i < stored.size(); ++i) {
            stored[i] = CustomPrefs::StoredKey(StudyHints::SeenKeys[i]);
        }
        return stored;
    }();
    return CustomPrefs::GetBoolStored(keys[hint], false);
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
        // SetBool adds the prefix itself, so the bare name given here ends up under the key
        // OfferedKey() reads. If the first boat is already studied, 0 is stored and no hint ever
        // starts.
        CustomPrefs::SetBool(IsStudyHintsOffered,
                             !CustomPrefs::GetBool(StudyBoatSeller::IsStudyBoatSeller, false));
    }
}

void StudyHints::OnFrame() {
    if (_showing || !IsOffered() || !BoatSellerStudied() ||
        (_firstStepHint != nullptr && _firstStepHint->activeSelf())) {
        return;
    }
    // The enum order is the priority: with Merge and Fish both due, Merge shows now and Fish is
    // looked at again once _showing has fallen.
    for (int hint = 0; hint < HintCount; ++hint) {
        if (IsDue(static_cast<Hint>(hint))) {
            StartRoutine(Show(static_cast<Hint>(hint)));
            return;
        }
    }
}

bool StudyHints::IsDue(Hint hint) const {
    if (Seen(static_cast<std::size_t>(hint))) {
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
    // Holds OnFrame back for the whole wait, so it is cleared last.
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
    // Taken by reference so that Remap gets the array's own pointer, not a copy.
    for (engine::GameObject*& hint : _hints) {
        map.Remap(hint);
    }
    map.Remap(_firstStepHint);
}

}  // namespace shoal::game
