/*
 * Checks the mixer, the synthesised sounds and the SDL output by measuring samples and reading log
 * lines, so nobody has to listen. A Mixer is driven by hand: Play starts a voice, and its clock
 * moves only as Render pulls samples, so each test sets the time by how many seconds it renders.
 * Loudness and real retrigger times are judged on the synthesised bank, voices and fades on a bank
 * of constant tones. The SDL tests pick a driver through the environment before the sound object
 * is made.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <numbers>
#include <string>
#include <vector>

#include "engine/core/Log.h"
#include "frontend/audio/Mixer.h"
#include "frontend/audio/SdlSound.h"
#include "frontend/audio/SoundBank.h"
#include "frontend/audio/Synth.h"
#include "tests/support/CaseName.h"

namespace shoal::frontend::audio {
namespace {

using platform::SoundEffect;

constexpr int Rate = SdlSound::SampleRate;

// Synthesised once, on first use, and shared by the tests; it is const so that one test cannot
// change what the next one hears.
const SoundBank& GameBank() {
    static const SoundBank bank = SynthesiseSoundBank(Rate);
    return bank;
}

// Moves the mixer on by the given time. The sample count is cut to a whole number, and the mixer
// keeps its state, so the next call continues where this one stopped.
std::vector<float> Render(Mixer& mixer, double seconds) {
    std::vector<float> out(static_cast<std::size_t>(seconds * Rate));
    mixer.Render(out);
    return out;
}

float Peak(const std::vector<float>& samples) {
    float peak = 0.0f;
    for (float sample : samples) {
        peak = std::max(peak, std::abs(sample));
    }
    return peak;
}

// Loudness over the whole stretch, where a single spike counts little. The sum is a double so that
// small squares are not lost in a long run, and empty input gives 0 instead of a division by zero.
double Rms(const std::vector<float>& samples) {
    double sum = 0.0;
    for (float sample : samples) {
        sum += static_cast<double>(sample) * sample;
    }
    return samples.empty() ? 0.0 : std::sqrt(sum / static_cast<double>(samples.size()));
}

// The measure of a click: a cut from 0.5 to 0 gives 0.5, while a fade spreads the same drop over
// many small steps. Fewer than two samples give 0.
float LargestStep(const std::vector<float>& samples) {
    float largest = 0.0f;
    for (std::size_t i = 1; i < samples.size(); ++i) {
        largest = std::max(largest, std::abs(samples[i] - samples[i - 1]));
    }
    return largest;
}

// A bank without ambience whose effects are long steady tones that may restart at once: what a
// voice does shows plainly in the output.
SoundBank TestBank() {
    SoundBank bank;
    for (EffectSound& effect : bank.effects) {
        // One second at a constant 0.5, so a voice has a known end and the output divided by 0.5
        // is the level the mixer applies.
        effect.samples.assign(Rate, 0.5f);
        effect.retriggerSeconds = 0.0;
    }
    return bank;
}

TEST(SoundMixerTest, MutedTheOutputIsSilentAndNewEffectsAreDropped) {
    Mixer mixer(GameBank(), Rate);
    Render(mixer, 0.1);
    ASSERT_TRUE(mixer.Play(SoundEffect::RegionOpen));
    mixer.SetMuted(true);
    // Twice the ease time, so the fade is over before silence is judged.
    Render(mixer, Mixer::LevelEaseSeconds * 2.0);

    EXPECT_FALSE(mixer.Play(SoundEffect::Catch));
    EXPECT_EQ(mixer.ActiveVoices(), 0u) << "what played has ended, not merely gone quiet";
    EXPECT_EQ(Peak(Render(mixer, 1.0)), 0.0f) << "ambience included";
}

TEST(SoundMixerTest, AnEffectIsHeardWellAboveTheAmbience) {
    Mixer mixer(GameBank(), Rate);
    Render(mixer, 0.1);
    const double ambience = Rms(Render(mixer, 0.3));
    EXPECT_GT(ambience, 0.0) << "the lake is never quite silent";

    ASSERT_TRUE(mixer.Play(SoundEffect::Coin));
    const double coin = Rms(Render(mixer, 0.3));

    // The coin is measured with the ambience still under it; three times the RMS is about 9.5 dB
    // more.
    EXPECT_GT(coin, 3.0 * ambience);
}

TEST(SoundMixerTest, MutingAndUnmutingEaseTheLevelWithoutAClick) {
    Mixer mixer(TestBank(), Rate);
    ASSERT_TRUE(mixer.Play(SoundEffect::Merge));
    Render(mixer, 0.1);
    mixer.SetMuted(true);
    // Half an ease time more than the fade needs, so the last sample must be exactly 0. The tone
    // lasts one second, and the time rendered up to here has to stay below that, or the tone's own
    // end would be measured.
    const std::vector<float> fading = Render(mixer, Mixer::LevelEaseSeconds * 1.5);

    EXPECT_GT(fading.front(), 0.45f);
    EXPECT_EQ(fading.back(), 0.0f);
    EXPECT_LT(LargestStep(fading), 0.01f) << "a cut from 0.5 to 0 would be a click";

    mixer.SetMuted(false);
    // Muting ended the first voice, so the rise can only be heard on a new one.
    ASSERT_TRUE(mixer.Play(SoundEffect::Merge));
    const std::vector<float> rising = Render(mixer, Mixer::LevelEaseSeconds * 1.5);
    EXPECT_LT(rising.front(), 0.01f);
    EXPECT_NEAR(rising.back(), 0.5f, 1e-4f);
    EXPECT_LT(LargestStep(rising), 0.01f);
}

TEST(SoundMixerTest, AnEffectRestartsOnlyAfterItsRetriggerTime) {
    Mixer mixer(GameBank(), Rate);
    const double gap = GameBank().Effect(SoundEffect::Coin).retriggerSeconds;
    ASSERT_TRUE(mixer.Play(SoundEffect::Coin));
    EXPECT_FALSE(mixer.Play(SoundEffect::Coin)) << "at the same moment";
    EXPECT_TRUE(mixer.Play(SoundEffect::Catch)) << "another effect has its own time";

    // The two renders add up to 0.9 and then 1.1 of the gap, just before and just after the limit.
    // The refused request between them must not start the wait again, or the last one would be
    // refused too.
    Render(mixer, gap * 0.9);
    EXPECT_FALSE(mixer.Play(SoundEffect::Coin));
    Render(mixer, gap * 0.2);
    EXPECT_TRUE(mixer.Play(SoundEffect::Coin));
}

TEST(SoundMixerTest, EveryVoiceBusyDropsTheNextEffect) {
    Mixer mixer(TestBank(), Rate);
    // With a retrigger time of 0 the same effect may start again at the same moment, so only the
    // number of voices sets the limit.
    for (std::size_t voice = 0; voice < Mixer::VoiceCount; ++voice) {
        ASSERT_TRUE(mixer.Play(SoundEffect::Coin)) << voice;
    }
    EXPECT_FALSE(mixer.Play(SoundEffect::Coin));
    EXPECT_EQ(mixer.ActiveVoices(), Mixer::VoiceCount);

    Render(mixer, 1.0);
    EXPECT_EQ(mixer.ActiveVoices(), 0u) << "every voice is free again when its sound ends";
    EXPECT_TRUE(mixer.Play(SoundEffect::Coin));
}

// Every fish caught and every boat's haul asked for a sound, each frame for half a minute: the
// retrigger times keep the mix well below full scale.
TEST(SoundMixerTest, ABusyLakeStaysBelowFullScale) {
    Mixer mixer(GameBank(), Rate);
    constexpr int FramesPerSecond = 60;
    std::vector<float> heard;
    int started = 0;
    for (int frame = 0; frame < 30 * FramesPerSecond; ++frame) {
        for (SoundEffect effect : {SoundEffect::Catch, SoundEffect::Coin}) {
            started += mixer.Play(effect) ? 1 : 0;
        }
        const std::vector<float> part = Render(mixer, 1.0 / FramesPerSecond);
        heard.insert(heard.end(), part.begin(), part.end());
    }
    // A bound per second times 30 seconds, with one spare start a second for each effect.
    // Retrigger times of 0.1 and 0.2 s, for example, would allow 30 * (10 + 5 + 2) = 510 starts
    // out of 3600 requests.
    EXPECT_LT(started, 30 * (1.0 / GameBank().Effect(SoundEffect::Catch).retriggerSeconds +
                             1.0 / GameBank().Effect(SoundEffect::Coin).retriggerSeconds + 2));
    EXPECT_LT(Peak(heard), 0.9f);
    EXPECT_LT(Rms(heard), 0.2);
}

class SoundBankTest : public ::testing::TestWithParam<SoundEffect> {};

// A sound that begins or ends away from zero clicks however soft the rest of it is.
TEST_P(SoundBankTest, TheEffectRisesFromAndFallsToSilence) {
    const Samples& samples = GameBank().Effect(GetParam()).samples;
    // Longer than 50 ms and shorter than two seconds, whatever the sample rate.
    ASSERT_GT(samples.size(), static_cast<std::size_t>(Rate / 20));
    EXPECT_LT(samples.size(), static_cast<std::size_t>(2 * Rate)) << "an effect stays short";
    EXPECT_NEAR(Peak(samples), 1.0f, 1e-6f);
    EXPECT_LT(std::abs(samples.front()), 0.02f);
    EXPECT_LT(std::abs(samples.back()), 0.02f);
}

// The prefix keeps these cases apart from the plain SoundBankTest tests further down.
INSTANTIATE_TEST_SUITE_P(Effects, SoundBankTest,
                         ::testing::Values(SoundEffect::Catch, SoundEffect::Coin,
                                           SoundEffect::Purchase, SoundEffect::Merge,
                                           SoundEffect::RegionOpen, SoundEffect::TutorialStep,
                                           SoundEffect::TimeAwayPay),
                         [](const ::testing::TestParamInfo<SoundEffect>& info) {
                             return testing::CaseName(platform::SoundEffectName(info.param));
                         });

// A smooth wave's second difference is bounded by its frequency; a jump in a partial's phase
// (a click) exceeds that bound many times.
TEST(SynthTest, APartialOffTheHarmonicSeriesStaysContinuousThroughALongNote) {
    constexpr double Frequency = 1000.0;
    // Not a whole number, so the partial is in mid-cycle when the fundamental completes one. A
    // phase wrapped together with the fundamental's would lose 0.76 of a cycle each time.
    constexpr float Ratio = 2.76f;
    Synth synth(Rate, 1.0, 1);
    Note note;
    note.length = 0.9;
    note.frequency = Frequency;
    note.decay = 0.0;
    note.partials = {{Ratio, 1.0f}};
    synth.Add(note);
    const Samples samples = synth.Take();

    // The phase advance per sample in radians. For a sine of amplitude 1 the second difference is
    // at most this value squared; the limit below adds a tenth.
    const double step = 2.0 * std::numbers::pi * Frequency * Ratio / Rate;
    double largest = 0.0;
    for (std::size_t i = 1; i + 1 < samples.size(); ++i) {
        largest = std::max(largest, std::abs(static_cast<double>(samples[i + 1]) -
                                             2.0 * samples[i] + samples[i - 1]));
    }
    EXPECT_LT(largest, 1.1 * step * step);
}

TEST(SoundBankTest, TheAmbienceLoopsWithoutASeam) {
    const Samples& loop = GameBank().ambience;
    ASSERT_GT(loop.size(), static_cast<std::size_t>(Rate));
    double meanStep = 0.0;
    for (std::size_t i = 1; i < loop.size(); ++i) {
        meanStep += std::abs(loop[i] - loop[i - 1]);
    }
    meanStep /= static_cast<double>(loop.size() - 1);
    // The step from the last sample back to the first is compared with the loop's own average
    // step, so the limit holds however loud the ambience is.
    EXPECT_LT(std::abs(loop.front() - loop.back()), 6.0 * meanStep);
}

TEST(SoundBankTest, TheSameRateGivesTheSameSounds) {
    // The comparison is exact, so the synthesis may not depend on anything that changes between
    // two calls.
    const SoundBank again = SynthesiseSoundBank(Rate);
    for (std::size_t effect = 0; effect < platform::SoundEffectCount; ++effect) {
        EXPECT_EQ(again.effects[effect].samples, GameBank().effects[effect].samples) << effect;
    }
}

// SDL's output on its dummy driver and with no driver at all, as headless runs and machines
// without sound have it.
class SdlSoundTest : public ::testing::Test {
  protected:
    // The variable belongs to the whole process and would otherwise choose the driver for later
    // tests.
    ~SdlSoundTest() override { ::unsetenv("SDL_AUDIODRIVER"); }

    std::vector<std::string> LinesWhileOpening(std::unique_ptr<SdlSound>& sound) {
        std::vector<std::string> lines;
        // Listens only while the sound object is constructed. The handler refers to the local
        // list, so it must be unsubscribed before the function returns.
        const auto listening = engine::Log::OnMessage().Subscribe(
            [&lines](const std::string& text, const std::string&, engine::LogType) {
                lines.push_back(text);
            });
        sound = std::make_unique<SdlSound>();
        engine::Log::OnMessage().Unsubscribe(listening);
        return lines;
    }
};

TEST_F(SdlSoundTest, TheDummyDriverPlaysIntoNothing) {
    ::setenv("SDL_AUDIODRIVER", "dummy", 1);
    std::unique_ptr<SdlSound> sound;
    EXPECT_TRUE(LinesWhileOpening(sound).empty());
    ASSERT_TRUE(sound->HasOutput());
    sound->Play(SoundEffect::Purchase);
    sound->SetMuted(true);
    EXPECT_TRUE(sound->IsMuted());
    sound->Play(SoundEffect::Catch);
}

TEST_F(SdlSoundTest, WithoutAnOutputOneLineSaysSoAndTheGameGoesOnSilently) {
    ::setenv("SDL_AUDIODRIVER", "no-such-driver", 1);
    std::unique_ptr<SdlSound> sound;
    const std::vector<std::string> lines = LinesWhileOpening(sound);

    ASSERT_EQ(lines.size(), 1u);
    EXPECT_NE(lines.front().find("no sound output"), std::string::npos) << lines.front();
    EXPECT_FALSE(sound->HasOutput());
    // Both calls must work without a device, and the mute choice must still be stored.
    sound->Play(SoundEffect::Coin);
    sound->SetMuted(true);
    EXPECT_TRUE(sound->IsMuted()) << "the choice is kept for what reads it back";
}

}  // namespace
}  // namespace shoal::frontend::audio
