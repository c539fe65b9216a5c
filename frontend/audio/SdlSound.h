#pragma once

#include <SDL.h>

#include <memory>
#include <optional>
#include <string>

#include "frontend/audio/Mixer.h"
#include "frontend/audio/SoundBank.h"
#include "platform/ISound.h"

namespace shoal::frontend::audio {

// The game's sound through SDL's default output: the mixer renders on SDL's audio thread, the
// game's calls take the device lock. Without an output (no driver, no device) it says so in one
// log line and stays silent; SDL_AUDIODRIVER=dummy gives an output that plays into nothing.
class SdlSound final : public platform::ISound {
  public:
    static constexpr int SampleRate = 48000;

    SdlSound() : SdlSound(SynthesiseSoundBank(SampleRate)) {}
    // With sounds made beforehand at SampleRate.
    explicit SdlSound(SoundBank bank);
    SdlSound(const SdlSound&) = delete;
    SdlSound& operator=(const SdlSound&) = delete;
    ~SdlSound() override;

    void Play(platform::SoundEffect effect) override;
    void SetMuted(bool muted) override;
    bool IsMuted() const override { return muted_; }

    // Whether an output was opened.
    bool HasOutput() const { return device_ != 0; }
    // A paused game (a minimised window) is not heard, not even its ambience.
    void SetPaused(bool paused);

  private:
    // Opens the default output, paused; the reason when there is none.
    std::optional<std::string> OpenOutput();
    static void Fill(void* self, Uint8* stream, int bytes);
    // Runs `work` on the mixer while the audio thread is kept out of it.
    template <class Work>
    void WithMixer(Work&& work);

    std::unique_ptr<Mixer> mixer_;
    SDL_AudioDeviceID device_ = 0;
    bool subsystemStarted_ = false;
    bool muted_ = false;
};

}  // namespace shoal::frontend::audio
