#include "frontend/audio/SdlSound.h"

#include <fcntl.h>
#include <unistd.h>

#include <cstdio>
#include <optional>
#include <span>
#include <string>

#include "engine/core/Log.h"

namespace shoal::frontend::audio {
namespace {

// About 21 ms at 48 kHz: short enough that a sound follows its moment, long enough for a
// software mixer on a busy machine.
constexpr Uint16 BufferFrames = 1024;

// ALSA prints a page of its own errors to standard error when a machine has no sound card;
// while the output opens, standard error goes nowhere, and SDL's reason is logged once instead.
class QuietStandardError {
  public:
    QuietStandardError() {
        std::fflush(stderr);
        const int nowhere = ::open("/dev/null", O_WRONLY | O_CLOEXEC);
        if (nowhere < 0) {
            return;
        }
        saved_ = ::dup(STDERR_FILENO);
        if (saved_ >= 0) {
            ::dup2(nowhere, STDERR_FILENO);
        }
        ::close(nowhere);
    }
    QuietStandardError(const QuietStandardError&) = delete;
    QuietStandardError& operator=(const QuietStandardError&) = delete;
    ~QuietStandardError() {
        if (saved_ >= 0) {
            std::fflush(stderr);
            ::dup2(saved_, STDERR_FILENO);
            ::close(saved_);
        }
    }

  private:
    int saved_ = -1;
};

}  // namespace

SdlSound::SdlSound(SoundBank bank) {
    if (std::optional<std::string> why = OpenOutput()) {
        engine::Log::Info("no sound output (" + *why + "): playing silently");
        return;
    }
    // Made while the device is still paused, so the audio thread never sees it half-built.
    mixer_ = std::make_unique<Mixer>(std::move(bank), SampleRate);
    SDL_PauseAudioDevice(device_, 0);
}

std::optional<std::string> SdlSound::OpenOutput() {
    QuietStandardError quiet;
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
        return SDL_GetError();
    }
    subsystemStarted_ = true;
    SDL_AudioSpec wanted{};
    wanted.freq = SampleRate;
    wanted.format = AUDIO_F32SYS;
    wanted.channels = 1;
    wanted.samples = BufferFrames;
    wanted.callback = &SdlSound::Fill;
    wanted.userdata = this;
    SDL_AudioSpec obtained{};
    // No changes allowed: SDL converts to what the device takes, so the mixer keeps its rate.
    device_ = SDL_OpenAudioDevice(nullptr, 0, &wanted, &obtained, 0);
    if (device_ == 0) {
        return SDL_GetError();
    }
    return std::nullopt;
}

SdlSound::~SdlSound() {
    if (device_ != 0) {
        SDL_CloseAudioDevice(device_);
    }
    if (subsystemStarted_) {
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
    }
}

template <class Work>
void SdlSound::WithMixer(Work&& work) {
    if (device_ == 0) {
        return;
    }
    SDL_LockAudioDevice(device_);
    work(*mixer_);
    SDL_UnlockAudioDevice(device_);
}

void SdlSound::Play(platform::SoundEffect effect) {
    WithMixer([effect](Mixer& mixer) { mixer.Play(effect); });
}

void SdlSound::SetMuted(bool muted) {
    muted_ = muted;
    WithMixer([muted](Mixer& mixer) { mixer.SetMuted(muted); });
}

void SdlSound::SetPaused(bool paused) {
    if (device_ != 0) {
        SDL_PauseAudioDevice(device_, paused ? 1 : 0);
    }
}

void SdlSound::Fill(void* self, Uint8* stream, int bytes) {
    auto& sound = *static_cast<SdlSound*>(self);
    sound.mixer_->Render(std::span(reinterpret_cast<float*>(stream),
                                   static_cast<std::size_t>(bytes) / sizeof(float)));
}

}  // namespace shoal::frontend::audio
