#pragma once

#include <optional>

namespace shoal::frontend {

// The frame rate policy for idle play: the display's rate while the player touches the screen
// (and for a second after), or while the UI animates (a tween runs on the screen's canvases: a
// panel slides, a reward flies), and the idle rate once the lake only idles. An idle game is left
// running for hours, so the saved frames are battery kept.
class IdlePacing {
  public:
    // The player's touch keeps the full rate this long after it.
    static constexpr double TouchSeconds = 1.0;

    // No idle rate: every frame at the display's rate.
    explicit IdlePacing(std::optional<double> idleFramesPerSecond)
        : idlePeriod_(idleFramesPerSecond && *idleFramesPerSecond > 0.0
                          ? std::optional<double>(1.0 / *idleFramesPerSecond)
                          : std::nullopt) {}

    // The least time a frame should take, in seconds; 0 when it may follow at once.
    double MinimumFrameSeconds(bool pointerHeld, bool animating, double secondsSinceInput) const {
        if (!idlePeriod_ || pointerHeld || animating || secondsSinceInput < TouchSeconds) {
            return 0.0;
        }
        return *idlePeriod_;
    }

  private:
    std::optional<double> idlePeriod_;
};

}  // namespace shoal::frontend
