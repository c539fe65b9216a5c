#include "engine/fx/ParticleEffect.h"

#include "engine/core/Time.h"

namespace shoal::engine {

void ParticleEffect::Play() {
    playing_ = true;
    elapsed_ = 0.0f;
    ++playCount_;
}

void ParticleEffect::Stop() {
    playing_ = false;
}

void ParticleEffect::OnEnabled() {
    if (playOnEnable) {
        Play();
    }
}

void ParticleEffect::OnFrame() {
    if (!playing_) {
        return;
    }
    elapsed_ += Time::DeltaTime();
    if (elapsed_ >= duration) {
        if (loop && duration > 0.0f) {
            elapsed_ -= duration * static_cast<float>(static_cast<int>(elapsed_ / duration));
        } else {
            playing_ = false;
        }
    }
}

void ParticleEffect::OnDisabled() {
    // A pooled effect that is put away stops; it plays again only when asked.
    playing_ = false;
}

}  // namespace shoal::engine
