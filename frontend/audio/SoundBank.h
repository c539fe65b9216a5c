#pragma once

#include <array>
#include <memory>
#include <vector>

#include "platform/ISound.h"

namespace shoal::frontend::audio {

class Synth;

// A mono sound in memory, at the mixer's sample rate, peaking at 1.
using Samples = std::vector<float>;

// One effect and how the mixer plays it.
struct EffectSound {
    Samples samples;
    // Its level in the mix; the effects are balanced against each other here.
    float gain = 1.0f;
    // A start sooner than this after the last one is dropped, so that a busy lake stays calm.
    double retriggerSeconds = 0.1;
    // Playback rates taken in turn, so that a quick series never repeats one sound exactly.
    std::vector<float> rates{1.0f};
};

struct SoundBank {
    std::array<EffectSound, platform::SoundEffectCount> effects;
    // Loops without a seam under everything else.
    Samples ambience;
    float ambienceGain = 0.0f;

    const EffectSound& Effect(platform::SoundEffect effect) const {
        return effects[static_cast<std::size_t>(effect)];
    }
};

// The game's sounds, made in code at `sampleRate`: soft attacks and fades to silence, so that
// none of them clicks. The same rate always gives the same samples.
SoundBank SynthesiseSoundBank(int sampleRate);

// The same bank made one sound at a time, for a caller that must not hold its thread for the
// whole (a page, whose every long task keeps it from answering).
class SoundBankSynthesis {
  public:
    explicit SoundBankSynthesis(int sampleRate);
    ~SoundBankSynthesis();

    // Makes the next sound; false once the bank is whole.
    bool Step();
    SoundBank Take() { return std::move(bank_); }

  private:
    int sampleRate_;
    std::size_t next_ = 0;
    SoundBank bank_;
    // The ambience while its layers are added, a step each.
    std::unique_ptr<Synth> ambience_;
};

}  // namespace shoal::frontend::audio
