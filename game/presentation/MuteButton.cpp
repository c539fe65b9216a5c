/*
 * Passes taps to the shared SoundMute state and redraws the icon from its change event, never
 * directly from the tap.
 */
#include "game/presentation/MuteButton.h"

#include "engine/ui/Image.h"
#include "game/presentation/SoundMute.h"

namespace shoal::game {

void MuteButton::OnPointerClick() {
    SoundMute::Toggle();
}

void MuteButton::OnEnabled() {
    SoundMute::OnMutedChanged.Subscribe(this, &MuteButton::ShowState);
    // Changes made while the button was disabled were not heard, so the icon is refreshed here.
    ShowState();
}

void MuteButton::OnDisabled() {
    SoundMute::OnMutedChanged.Unsubscribe(this, &MuteButton::ShowState);
}

void MuteButton::RemapReferences(const engine::CloneMap& map) {
    map.Remap(_icon);
}

void MuteButton::ShowState() {
    _icon->sprite = SoundMute::IsMuted() ? _soundOff : _soundOn;
}

}  // namespace shoal::game
