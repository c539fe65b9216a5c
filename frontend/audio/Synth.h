#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

#include "frontend/audio/SoundBank.h"

namespace shoal::frontend::audio {

// One sine partial of a note: its frequency as a multiple of the note's, and its weight.
struct Partial {
    float ratio = 1.0f;
    float weight = 1.0f;
};

// A slow sine that swells a sound's level: 1 + depth × sin(2π hz t + phase).
struct Swell {
    double hz = 0.0;
    float depth = 0.0f;
    double phase = 0.0;
};

// A pitched sound: a quick soft rise, an exponential fall, and a short fade to silence at its
// end, so that it neither starts nor stops with a click.
struct Note {
    double start = 0.0;  // seconds into the sound
    double length = 0.3;
    double frequency = 440.0;
    // The frequency reached at the end, on an exponential glide; 0 keeps the pitch.
    double glideTo = 0.0;
    double attack = 0.005;
    // Time constant of the fall after the attack; 0 holds the level.
    double decay = 0.2;
    float level = 0.5f;
    std::vector<Partial> partials{{1.0f, 1.0f}};
    double vibratoHz = 0.0;
    double vibratoDepth = 0.0;  // a share of the frequency
};

// Noise through a band between two edges, shaped like a note: splashes, wind, water.
struct Hiss {
    double start = 0.0;
    double length = 0.2;
    double attack = 0.005;
    double decay = 0.1;
    float level = 0.3f;
    double lowHz = 200.0;
    double highHz = 2000.0;
    // Both edges are multiplied by this by the end, on an exponential glide.
    double sweep = 1.0;
    std::vector<Swell> swells;
};

// Adds notes and noise into one buffer of `seconds`. Deterministic: the noise comes from
// `seed`.
class Synth {
  public:
    Synth(int sampleRate, double seconds, std::uint32_t seed);

    void Add(const Note& note);
    void Add(const Hiss& hiss);
    // The sound, scaled to peak at 1.
    Samples Take();

  private:
    float NextNoise();
    std::size_t FirstSample(double start) const;

    int rate_;
    Samples samples_;
    std::uint32_t noise_;
};

// Makes the first `loopLength` samples of `sound` loop without a seam: its head is cross-faded
// with what follows the loop, so the last sample of the loop leads into its first.
Samples LoopSeamlessly(const Samples& sound, std::size_t loopLength);

}  // namespace shoal::frontend::audio
