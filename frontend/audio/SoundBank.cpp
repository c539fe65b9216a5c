#include "frontend/audio/SoundBank.h"

#include "frontend/audio/Synth.h"

namespace shoal::frontend::audio {
namespace {

using platform::SoundEffect;

// Notes of the effects, in Hz.
namespace pitch {
constexpr double G4 = 392.0;
constexpr double C5 = 523.25;
constexpr double E5 = 659.25;
constexpr double G5 = 783.99;
constexpr double B5 = 987.77;
constexpr double C6 = 1046.5;
constexpr double D6 = 1174.66;
constexpr double E6 = 1318.51;
constexpr double G6 = 1567.98;
constexpr double C7 = 2093.0;
}  // namespace pitch

// A round tone, a bell's inharmonic shimmer, and a brighter tone for the fanfare.
const std::vector<Partial> Round{{1.0f, 1.0f}, {2.0f, 0.12f}};
const std::vector<Partial> Bell{{1.0f, 1.0f}, {2.76f, 0.18f}, {5.4f, 0.05f}};
const std::vector<Partial> Bright{{1.0f, 1.0f}, {2.0f, 0.25f}, {3.0f, 0.1f}};

Note Tone(double start, double length, double frequency, double decay, float level,
          const std::vector<Partial>& partials, double attack = 0.005) {
    Note note;
    note.attack = attack;
    note.start = start;
    note.length = length;
    note.frequency = frequency;
    note.decay = decay;
    note.level = level;
    note.partials = partials;
    return note;
}

Hiss Noise(double start, double length, double decay, float level, double lowHz, double highHz) {
    Hiss hiss;
    hiss.start = start;
    hiss.length = length;
    hiss.decay = decay;
    hiss.level = level;
    hiss.lowHz = lowHz;
    hiss.highHz = highHz;
    return hiss;
}

// A drop into the water: a rising bubble over a short splash.
Samples CatchSound(int rate) {
    Synth synth(rate, 0.24, 11);
    Note bubble = Tone(0.0, 0.2, 260.0, 0.06, 0.6f, Round, 0.004);
    bubble.glideTo = 720.0;
    synth.Add(bubble);
    Note second = Tone(0.05, 0.15, 480.0, 0.04, 0.25f, Round);
    second.glideTo = 1000.0;
    synth.Add(second);
    synth.Add(Noise(0.0, 0.16, 0.04, 0.9f, 700.0, 4000.0));
    return synth.Take();
}

// Two quick notes of a coin.
Samples CoinSound(int rate) {
    Synth synth(rate, 0.42, 12);
    synth.Add(Tone(0.0, 0.09, pitch::B5, 0.08, 0.35f, Round, 0.003));
    synth.Add(Tone(0.07, 0.35, pitch::E6, 0.11, 0.4f, Round, 0.003));
    return synth.Take();
}

// A till's short rattle and a rising bell arpeggio.
Samples PurchaseSound(int rate) {
    Synth synth(rate, 0.62, 13);
    synth.Add(Noise(0.0, 0.07, 0.02, 0.6f, 2500.0, 9000.0));
    const double notes[] = {pitch::C6, pitch::E6, pitch::G6};
    for (int i = 0; i < 3; ++i) {
        synth.Add(Tone(0.05 * i, 0.2, notes[i], 0.08, 0.3f, Bell));
    }
    synth.Add(Tone(0.15, 0.45, pitch::C7, 0.15, 0.28f, Bell));
    return synth.Take();
}

// A rising sweep that lands on a two-note chime.
Samples MergeSound(int rate) {
    Synth synth(rate, 1.05, 14);
    Hiss whoosh = Noise(0.0, 0.45, 0.0, 0.5f, 300.0, 1200.0);
    whoosh.attack = 0.25;
    whoosh.sweep = 2.5;
    synth.Add(whoosh);
    Note rise = Tone(0.0, 0.45, 330.0, 0.0, 0.2f, Round, 0.2);
    rise.glideTo = 660.0;
    synth.Add(rise);
    synth.Add(Tone(0.38, 0.6, pitch::G5, 0.2, 0.35f, Bell));
    synth.Add(Tone(0.46, 0.58, pitch::C6, 0.25, 0.32f, Bell));
    return synth.Take();
}

// A short fanfare: a major arpeggio up to a held note over its chord, with a little sparkle.
Samples RegionOpenSound(int rate) {
    Synth synth(rate, 1.5, 15);
    const double arpeggio[] = {pitch::C5, pitch::E5, pitch::G5};
    for (int i = 0; i < 3; ++i) {
        synth.Add(Tone(0.11 * i, 0.35, arpeggio[i], 0.15, 0.3f, Bright));
    }
    Note held = Tone(0.33, 1.15, pitch::C6, 0.5, 0.35f, Bright);
    held.vibratoHz = 5.5;
    held.vibratoDepth = 0.004;
    synth.Add(held);
    synth.Add(Tone(0.33, 1.1, pitch::G4, 0.45, 0.14f, Round));
    synth.Add(Tone(0.33, 1.1, pitch::E5, 0.45, 0.12f, Round));
    Hiss sparkle = Noise(0.33, 0.6, 0.2, 0.12f, 5000.0, 10000.0);
    sparkle.attack = 0.05;
    synth.Add(sparkle);
    return synth.Take();
}

// A soft two-note chime that asks for attention without startling.
Samples TutorialStepSound(int rate) {
    Synth synth(rate, 0.75, 16);
    synth.Add(Tone(0.0, 0.5, pitch::G5, 0.18, 0.3f, Round, 0.01));
    synth.Add(Tone(0.12, 0.6, pitch::D6, 0.22, 0.28f, Round, 0.01));
    return synth.Take();
}

// A shower of coins falling into a heap, longer and richer than one coin: the time away's pay.
Samples TimeAwayPaySound(int rate) {
    Synth synth(rate, 1.2, 18);
    const double notes[] = {pitch::E6, pitch::B5, pitch::G6, pitch::E6, pitch::C7, pitch::G6};
    for (int i = 0; i < 6; ++i) {
        synth.Add(Tone(0.07 * i, 0.3, notes[i], 0.1, 0.26f, Bell, 0.003));
    }
    synth.Add(Noise(0.0, 0.5, 0.25, 0.1f, 4000.0, 9000.0));
    synth.Add(Tone(0.45, 0.7, pitch::C6, 0.35, 0.3f, Round, 0.01));
    synth.Add(Tone(0.45, 0.7, pitch::G5, 0.35, 0.18f, Round, 0.01));
    return synth.Take();
}

// Water lapping at a shore, a light wind and now and then a bird, as one seamless loop.
// Every swell repeats a whole number of times in the loop, so its level also meets itself.
constexpr double AmbienceLoopSeconds = 12.0;
constexpr double AmbienceFadeSeconds = 1.0;

constexpr double AmbienceLength = AmbienceLoopSeconds + AmbienceFadeSeconds;
// Water, ripples, wind, birds: each the work of one step of SoundBankSynthesis.
constexpr int AmbienceLayers = 4;

Synth AmbienceSynth(int rate) {
    return Synth(rate, AmbienceLength, 17);
}

void AddAmbienceLayer(Synth& synth, int layer) {
    const double length = AmbienceLength;
    const double cycle = 1.0 / AmbienceLoopSeconds;
    switch (layer) {
        case 0: {
            Hiss water = Noise(0.0, length, 0.0, 1.0f, 60.0, 450.0);
            water.attack = 0.0;
            water.swells = {
                {3 * cycle, 0.35f, 0.0}, {5 * cycle, 0.25f, 1.3}, {7 * cycle, 0.15f, 2.1}};
            synth.Add(water);
            return;
        }
        case 1: {
            Hiss ripples = Noise(0.0, length, 0.0, 0.35f, 700.0, 1800.0);
            ripples.attack = 0.0;
            ripples.swells = {{11 * cycle, 0.5f, 0.4}, {17 * cycle, 0.3f, 2.7}};
            synth.Add(ripples);
            return;
        }
        case 2: {
            Hiss wind = Noise(0.0, length, 0.0, 0.4f, 250.0, 900.0);
            wind.attack = 0.0;
            wind.swells = {{1 * cycle, 0.6f, 0.0}, {2 * cycle, 0.3f, 1.9}};
            synth.Add(wind);
            return;
        }
        default:
            break;
    }
    // Birds well inside the loop, away from the cross-fade at its start.
    for (double song : {2.6, 6.9, 9.8}) {
        for (int chirp = 0; chirp < 3; ++chirp) {
            Note note =
                Tone(song + 0.12 * chirp, 0.08, 3200.0 + 150.0 * chirp, 0.05, 0.35f, Round, 0.01);
            note.glideTo = 4300.0;
            synth.Add(note);
        }
    }
}

Samples FinishAmbience(Synth& synth, int rate) {
    return LoopSeamlessly(synth.Take(), static_cast<std::size_t>(AmbienceLoopSeconds * rate));
}

EffectSound Effect(Samples samples, float gain, double retriggerSeconds,
                   std::vector<float> rates = {1.0f}) {
    return {std::move(samples), gain, retriggerSeconds, std::move(rates)};
}

}  // namespace

// The frequent ones are the quietest and vary their pitch; the rare ones stand out.
EffectSound MakeEffect(SoundEffect effect, int rate) {
    switch (effect) {
        case SoundEffect::Catch:
            return Effect(CatchSound(rate), 0.32f, 0.09, {1.0f, 1.07f, 0.95f, 1.12f});
        case SoundEffect::Coin:
            return Effect(CoinSound(rate), 0.18f, 0.2, {1.0f, 1.06f, 0.97f});
        case SoundEffect::Purchase:
            return Effect(PurchaseSound(rate), 0.34f, 0.12);
        case SoundEffect::Merge:
            return Effect(MergeSound(rate), 0.38f, 0.3);
        case SoundEffect::RegionOpen:
            return Effect(RegionOpenSound(rate), 0.42f, 1.0);
        case SoundEffect::TutorialStep:
            return Effect(TutorialStepSound(rate), 0.3f, 0.3);
        case SoundEffect::TimeAwayPay:
            break;
    }
    return Effect(TimeAwayPaySound(rate), 0.4f, 1.0);
}

SoundBankSynthesis::SoundBankSynthesis(int sampleRate) : sampleRate_(sampleRate) {}
SoundBankSynthesis::~SoundBankSynthesis() = default;

bool SoundBankSynthesis::Step() {
    constexpr std::size_t Effects = platform::SoundEffectCount;
    constexpr std::size_t Steps = Effects + AmbienceLayers;
    if (next_ < Effects) {
        bank_.effects[next_] = MakeEffect(static_cast<SoundEffect>(next_), sampleRate_);
    } else if (next_ < Steps) {
        if (!ambience_) {
            ambience_ = std::make_unique<Synth>(AmbienceSynth(sampleRate_));
        }
        AddAmbienceLayer(*ambience_, static_cast<int>(next_ - Effects));
        if (next_ + 1 == Steps) {
            bank_.ambience = FinishAmbience(*ambience_, sampleRate_);
            bank_.ambienceGain = 0.08f;
            ambience_.reset();
        }
    }
    ++next_;
    return next_ < Steps;
}

SoundBank SynthesiseSoundBank(int sampleRate) {
    SoundBankSynthesis synthesis(sampleRate);
    while (synthesis.Step()) {
    }
    return synthesis.Take();
}

}  // namespace shoal::frontend::audio
