#pragma once

#include "engine/core/Event.h"

namespace shoal::game {

// The player's choice of sound on or off: saved in the preference store, handed to the sound
// output at every launch and at every change.
class SoundMute {
  public:
    // An integer, 1 while muted; missing means sound on.
    static constexpr const char* SaveKey = "shoal_sound_muted";

    static bool IsMuted();
    static void SetMuted(bool muted);
    static void Toggle() { SetMuted(!IsMuted()); }

    // Gives the sound output the saved choice; runs once per launch, before the first scene.
    static void ApplySaved();

    // Raised after every change, for what shows the state.
    static inline engine::Event<> OnMutedChanged;
};

}  // namespace shoal::game
