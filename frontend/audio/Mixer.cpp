/*
 * Turns requests for effects into a stream of mono samples. Play claims a voice that points into
 * the bank's effects, so the bank must stay unchanged while voices sound. For each sample, Render
 * eases the level, sums the voices with the ambience, scales and limits the result, and moves the
 * clock on by one. A voice frees itself at its sound's end, and a completed mute frees them all.
 */
#include "frontend/audio/Mixer.h"

#include <algorithm>
#include <cmath>

namespace shoal::frontend::audio {
namespace {

// Below the knee the mix passes unchanged; above it, peaks of many voices at once are rounded
// off toward full scale instead of clipping harshly.
constexpr float LimiterKnee = 0.7f;

float Limit(float sample) {
    const float size = std::abs(sample);
    if (size <= LimiterKnee) {
        return sample;
    }
    const float room = 1.0f - LimiterKnee;
    // The curve leaves the knee with slope 1, so there is no kink, and nears full scale: a size of
    // 1.0 gives 0.7 + 0.3 * tanh(1), about 0.93.
    return std::copysign(LimiterKnee + room * std::tanh((size - LimiterKnee) / room), sample);
}

}  // namespace

Mixer::Mixer(SoundBank bank, int sampleRate)
    : bank_(std::move(bank)),
      sampleRate_(sampleRate),
      levelStep_(static_cast<float>(1.0 / (LevelEaseSeconds * sampleRate))) {}

bool Mixer::Play(platform::SoundEffect effect) {
    if (muted_) {
        return false;
    }
    const auto index = static_cast<std::size_t>(effect);
    const EffectSound& sound = bank_.effects[index];
    const auto gap = static_cast<std::uint64_t>(sound.retriggerSeconds * sampleRate_);
    // The gap counts rendered samples, 0.25 s at 48000 being 12000, so it does not run down while
    // nothing is rendered.
    if (sound.samples.empty() || (lastStart_[index] && clock_ - *lastStart_[index] < gap)) {
        return false;
    }
    auto free = std::find_if(voices_.begin(), voices_.end(),
                             [](const Voice& voice) { return voice.sound == nullptr; });
    if (free == voices_.end()) {
        return false;
    }
    // Advanced only once a voice is found, so a dropped start uses up no rate; the 1 keeps an
    // empty list from dividing by zero.
    const std::size_t rate = nextRate_[index]++ % std::max<std::size_t>(1, sound.rates.size());
    *free = {&sound, 0.0, sound.rates.empty() ? 1.0 : sound.rates[rate]};
    lastStart_[index] = clock_;
    return true;
}

void Mixer::SetMuted(bool muted) {
    muted_ = muted;
}

std::size_t Mixer::ActiveVoices() const {
    return static_cast<std::size_t>(std::count_if(
        voices_.begin(), voices_.end(), [](const Voice& voice) { return voice.sound != nullptr; }));
}

void Mixer::Render(std::span<float> out) {
    for (float& sample : out) {
        EaseLevel();
        const float mix = NextEffectsSample() + NextAmbienceSample();
        sample = Limit(mix * level_);
        ++clock_;
    }
}

void Mixer::EaseLevel() {
    const float target = muted_ ? 0.0f : 1.0f;
    if (level_ < target) {
        level_ = std::min(target, level_ + levelStep_);
    } else if (level_ > target) {
        level_ = std::max(target, level_ - levelStep_);
        // Exact comparison works because max clamps the last step to the target itself.
        if (level_ == 0.0f) {
            // Faded out: what was playing is over, not merely unheard until an unmute.
            for (Voice& voice : voices_) {
                voice.sound = nullptr;
            }
        }
    }
}

// Linear interpolation between samples, for the voices played at another rate.
float Mixer::NextEffectsSample() {
    float mix = 0.0f;
    for (Voice& voice : voices_) {
        if (voice.sound == nullptr) {
            continue;
        }
        const Samples& samples = voice.sound->samples;
        const auto at = static_cast<std::size_t>(voice.position);
        const auto share = static_cast<float>(voice.position - static_cast<double>(at));
        // Position 2.25 mixes 0.75 of sample 2 with 0.25 of sample 3; the last sample blends
        // toward zero.
        const float next = at + 1 < samples.size() ? samples[at + 1] : 0.0f;
        mix += voice.sound->gain * (samples[at] * (1.0f - share) + next * share);
        voice.position += voice.rate;
        // Freed before the next read, so `at` stays inside the samples.
        if (voice.position >= static_cast<double>(samples.size())) {
            voice.sound = nullptr;
        }
    }
    return mix;
}

float Mixer::NextAmbienceSample() {
    if (bank_.ambience.empty()) {
        return 0.0f;
    }
    const float sample = bank_.ambience[ambiencePosition_];
    ambiencePosition_ = (ambiencePosition_ + 1) % bank_.ambience.size();
    return sample * bank_.ambienceGain;
}

}  // namespace shoal::frontend::audio
