#include "frontend/audio/Synth.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace shoal::frontend::audio {
namespace {

constexpr double TwoPi = 2.0 * std::numbers::pi;
// The fade to silence at the end of every sound, at most this long.
constexpr double LongestEndFade = 0.03;

// The level of a sound `t` seconds after its start.
double Envelope(double t, double length, double attack, double decay) {
    double level = 1.0;
    if (attack > 0.0 && t < attack) {
        level = 0.5 - 0.5 * std::cos(std::numbers::pi * t / attack);
    } else if (decay > 0.0) {
        level = std::exp(-(t - attack) / decay);
    }
    const double fade = std::min(LongestEndFade, length * 0.3);
    const double left = length - t;
    if (left < fade) {
        level *= 0.5 - 0.5 * std::cos(std::numbers::pi * std::max(0.0, left) / fade);
    }
    return level;
}

double SwellAt(const std::vector<Swell>& swells, double t) {
    double level = 1.0;
    for (const Swell& swell : swells) {
        level += swell.depth * std::sin(TwoPi * swell.hz * t + swell.phase);
    }
    return std::max(0.0, level);
}

// The smoothing factor of a one-pole low-pass at `hz`.
double PoleFor(double hz, int rate) {
    return 1.0 - std::exp(-TwoPi * hz / rate);
}

}  // namespace

Synth::Synth(int sampleRate, double seconds, std::uint32_t seed)
    : rate_(sampleRate),
      samples_(static_cast<std::size_t>(std::ceil(seconds * sampleRate)), 0.0f),
      noise_(seed == 0 ? 1u : seed) {}

std::size_t Synth::FirstSample(double start) const {
    return static_cast<std::size_t>(std::max(0.0, std::round(start * rate_)));
}

void Synth::Add(const Note& note) {
    const std::size_t first = FirstSample(note.start);
    const std::size_t count = static_cast<std::size_t>(note.length * rate_);
    const double glide = note.glideTo > 0.0 ? note.glideTo / note.frequency : 1.0;
    // A phase of its own for every partial, each kept within one turn: one phase wrapped and
    // multiplied by a ratio that is no whole number would jump, and click, at every wrap.
    std::vector<double> phases(note.partials.size(), 0.0);
    for (std::size_t i = 0; i < count && first + i < samples_.size(); ++i) {
        const double t = static_cast<double>(i) / rate_;
        double frequency = note.frequency * std::pow(glide, t / note.length);
        if (note.vibratoHz > 0.0) {
            frequency *= 1.0 + note.vibratoDepth * std::sin(TwoPi * note.vibratoHz * t);
        }
        double value = 0.0;
        for (std::size_t p = 0; p < phases.size(); ++p) {
            value += note.partials[p].weight * std::sin(phases[p]);
            phases[p] =
                std::fmod(phases[p] + TwoPi * frequency * note.partials[p].ratio / rate_, TwoPi);
        }
        samples_[first + i] += static_cast<float>(
            value * note.level * Envelope(t, note.length, note.attack, note.decay));
    }
}

void Synth::Add(const Hiss& hiss) {
    const std::size_t first = FirstSample(hiss.start);
    const std::size_t count = static_cast<std::size_t>(hiss.length * rate_);
    double belowLow = 0.0;
    double belowHigh = 0.0;
    for (std::size_t i = 0; i < count && first + i < samples_.size(); ++i) {
        const double t = static_cast<double>(i) / rate_;
        const double shift = std::pow(hiss.sweep, t / hiss.length);
        const double noise = NextNoise();
        belowLow += PoleFor(hiss.lowHz * shift, rate_) * (noise - belowLow);
        belowHigh += PoleFor(hiss.highHz * shift, rate_) * (noise - belowHigh);
        samples_[first + i] +=
            static_cast<float>((belowHigh - belowLow) * hiss.level * SwellAt(hiss.swells, t) *
                               Envelope(t, hiss.length, hiss.attack, hiss.decay));
    }
}

Samples Synth::Take() {
    float peak = 0.0f;
    for (float sample : samples_) {
        peak = std::max(peak, std::abs(sample));
    }
    if (peak > 0.0f) {
        for (float& sample : samples_) {
            sample /= peak;
        }
    }
    return std::move(samples_);
}

// xorshift32: cheap, and the same on every machine.
float Synth::NextNoise() {
    noise_ ^= noise_ << 13;
    noise_ ^= noise_ >> 17;
    noise_ ^= noise_ << 5;
    return static_cast<float>(noise_) / 2147483648.0f - 1.0f;
}

// An equal-power cross-fade: the two parts are unrelated noise, whose levels add as powers.
Samples LoopSeamlessly(const Samples& sound, std::size_t loopLength) {
    const std::size_t fade =
        std::min(loopLength, sound.size() - std::min(sound.size(), loopLength));
    Samples loop(sound.begin(), sound.begin() + static_cast<std::ptrdiff_t>(loopLength));
    for (std::size_t i = 0; i < fade; ++i) {
        const double share = (static_cast<double>(i) + 0.5) / static_cast<double>(fade);
        const double in = std::sin(0.5 * std::numbers::pi * share);
        const double out = std::cos(0.5 * std::numbers::pi * share);
        loop[i] = static_cast<float>(sound[i] * in + sound[loopLength + i] * out);
    }
    return loop;
}

}  // namespace shoal::frontend::audio
