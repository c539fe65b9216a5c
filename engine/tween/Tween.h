#pragma once

#include <cstdint>
#include <functional>

#include "engine/tween/Ease.h"

namespace shoal::engine {

class AnimationCurve;
class GameObject;
class TweenSystem;

// A handle to a running tween; the setters return the handle so they chain. A handle outlives
// its tween harmlessly (every call on an ended tween does nothing), but not its runtime.
class Tween {
  public:
    Tween() = default;

    Tween& SetEase(Ease ease);
    // Progress is the curve's value at the time fraction (0..1).
    Tween& SetEase(const AnimationCurve& curve);
    // Seconds before the tween starts moving; its start value is taken when the delay is over.
    Tween& SetDelay(float seconds);
    // Called once when the tween reaches its end, never when it is killed.
    Tween& OnComplete(std::function<void()> callback);
    // Real time instead of game time.
    Tween& SetIgnoreTimeScale(bool ignore);
    // The tween also dies (without completing) when `object` is destroyed: bind it to whatever
    // the completion callback reaches into.
    Tween& SetLink(GameObject& object);

    // Ends the tween; with `complete`, it jumps to its end value and completes first.
    void Kill(bool complete = false);
    bool IsActive() const;

  private:
    friend class TweenSystem;
    Tween(TweenSystem* system, std::uint32_t index, std::uint32_t generation)
        : system_(system), index_(index), generation_(generation) {}

    TweenSystem* system_ = nullptr;
    std::uint32_t index_ = 0;
    std::uint32_t generation_ = 0;
};

}  // namespace shoal::engine
