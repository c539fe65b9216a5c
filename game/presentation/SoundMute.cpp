#include "game/presentation/SoundMute.h"

#include <string>

#include "engine/core/LoadHooks.h"
#include "engine/core/Log.h"
#include "game/session/CustomPrefs.h"
#include "platform/Platform.h"

namespace shoal::game {
namespace {

const engine::LoadHookRegistration applySavedMuteAtLaunch(engine::LoadPhase::BeforeSceneLoad,
                                                          &SoundMute::ApplySaved);

}  // namespace

bool SoundMute::IsMuted() {
    return CustomPrefs::IntToBool(platform::Platform::Prefs().GetInt(SaveKey, 0));
}

void SoundMute::SetMuted(bool muted) {
    platform::Platform::Prefs().SetInt(SaveKey, CustomPrefs::BoolToInt(muted));
    platform::Platform::Sound().SetMuted(muted);
    OnMutedChanged.Raise();
}

// A value that is not 0 or 1 (a hand-edited or damaged store) keeps the sound on, as a first
// launch has it, and is left for the next change to overwrite.
void SoundMute::ApplySaved() {
    const auto& prefs = platform::Platform::Prefs();
    const int saved = prefs.GetInt(SaveKey, 0);
    const bool otherType = prefs.HasKey(SaveKey) && saved != prefs.GetInt(SaveKey, 1);
    if (otherType || (saved != 0 && saved != 1)) {
        engine::Log::Warning(std::string("the saved sound setting \"") + SaveKey +
                             "\" is not 0 or 1; the sound stays on");
    }
    platform::Platform::Sound().SetMuted(IsMuted());
}

}  // namespace shoal::game
