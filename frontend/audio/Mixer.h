#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>

#include "frontend/audio/SoundBank.h"
#include "platform/ISound.h"

namespace shoal::frontend::audio {

// Mixes the effects that play, each on one of a fixed number of voices, over the looping
// ambience into mono samples. Single-threaded: whoever renders on another thread serialises the
// calls (the SDL output holds its device lock).
class Mixer {
  public:
    static constexpr std::size_t VoiceCount = 8;
    // Muting and unmuting ease the level over this time instead of cutting it.
    static constexpr double LevelEaseSeconds = 0.02;

    Mixer(SoundBank bank, int sampleRate);

    // Starts the effect on a free voice. False when it is dropped: while muted, sooner after
    // its last start than its retrigger time allows, or with every voice busy.
    bool Play(platform::SoundEffect effect);
    void SetMuted(bool muted);
    bool IsMuted() const { return muted_; }

    // Writes the next samples of the mix into `out`. The mixer's clock, against which
    // retriggers are measured, runs with what is rendered.
    void Render(std::span<float> out);
    std::size_t ActiveVoices() const;

  private:
    struct Voice {
        const EffectSound* sound = nullptr;
        double position = 0.0;
        double rate = 1.0;
    };

    float NextEffectsSample();
    float NextAmbienceSample();
    void EaseLevel();

    SoundBank bank_;
    int sampleRate_;
    std::array<Voice, VoiceCount> voices_{};
    std::array<std::optional<std::uint64_t>, platform::SoundEffectCount> lastStart_{};
    std::array<std::size_t, platform::SoundEffectCount> nextRate_{};
    std::size_t ambiencePosition_ = 0;
    std::uint64_t clock_ = 0;
    bool muted_ = false;
    // Starts silent and eases in, so the ambience does not begin with a click.
    float level_ = 0.0f;
    float levelStep_;
};

}  // namespace shoal::frontend::audio
