#pragma once

#include <cstddef>

namespace shoal::platform {

// The moments of play that have a sound of their own.
enum class SoundEffect {
    Catch,         // the player's rod lands a fish
    Coin,          // money arrives without a catch of the player's: a boat's haul, a reward
    Purchase,      // a shop button sells its upgrade
    Merge,         // three boats become one of the next level
    RegionOpen,    // a new lake is bought
    TutorialStep,  // a first-launch hint appears, or the tutorial ends
    TimeAwayPay,   // the pay for the time away is collected: a windfall, not a catch
};

inline constexpr std::size_t SoundEffectCount = 7;

inline const char* SoundEffectName(SoundEffect effect) {
    switch (effect) {
        case SoundEffect::Catch:
            return "catch";
        case SoundEffect::Coin:
            return "coin";
        case SoundEffect::Purchase:
            return "purchase";
        case SoundEffect::Merge:
            return "merge";
        case SoundEffect::RegionOpen:
            return "region_open";
        case SoundEffect::TimeAwayPay:
            return "time_away_pay";
        case SoundEffect::TutorialStep:
            break;
    }
    return "tutorial_step";
}

// The game's sound output: effects started by name and a quiet ambience underneath. An
// implementation may drop an effect (muted, the same effect just started, every voice busy);
// the game never waits for a sound.
class ISound {
  public:
    virtual ~ISound() = default;

    virtual void Play(SoundEffect effect) = 0;
    // Muted, nothing is heard, ambience included.
    virtual void SetMuted(bool muted) = 0;
    virtual bool IsMuted() const = 0;
};

// What a launch without a sound device hears: nothing, with the mute state kept so the game
// reads back what it set.
class SilentSound final : public ISound {
  public:
    void Play(SoundEffect) override {}
    void SetMuted(bool muted) override { muted_ = muted; }
    bool IsMuted() const override { return muted_; }

  private:
    bool muted_ = false;
};

}  // namespace shoal::platform
