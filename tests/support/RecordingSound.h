#pragma once

#include <vector>

#include "platform/ISound.h"

namespace shoal::testing {

// A sound output that hears what the game asks for and plays nothing.
class RecordingSound final : public platform::ISound {
  public:
    void Play(platform::SoundEffect effect) override { played.push_back(effect); }
    void SetMuted(bool value) override { muted = value; }
    bool IsMuted() const override { return muted; }

    std::vector<platform::SoundEffect> played;
    bool muted = false;
};

}  // namespace shoal::testing
