#pragma once

#include "engine/core/Component.h"

namespace shoal::engine {

// The state of a particle effect that the front end draws: whether it plays and how far it is.
// A non-looping effect stops by itself `duration` seconds of game time after Play.
class ParticleEffect : public Component {
    SHOAL_COMPONENT(ParticleEffect)
  public:
    float duration = 1.0f;
    bool loop = false;
    bool playOnEnable = false;

    // Restarts from the beginning when already playing.
    void Play();
    void Stop();
    bool isPlaying() const { return playing_; }
    float elapsed() const { return elapsed_; }
    // Plays started since the component was made (the front end and tests read it).
    int playCount() const { return playCount_; }

  protected:
    void OnEnabled() override;
    void OnFrame() override;
    void OnDisabled() override;

  private:
    bool playing_ = false;
    float elapsed_ = 0.0f;
    int playCount_ = 0;
};

}  // namespace shoal::engine
