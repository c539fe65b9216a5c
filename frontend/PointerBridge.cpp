/*
 * Turns SDL mouse events into presses, moves and releases of the runtime's pointer, converting
 * window points to game screen pixels on the way. A press on the picture starts a hold; motion and
 * release count only during one, so a press in the side bars leaves the drag after it without
 * effect. The last position sent is kept, because a forced release has no event to take a place
 * from.
 */
#include "frontend/PointerBridge.h"

#include <algorithm>

#include "engine/core/Runtime.h"
#include "engine/input/InputSystem.h"

namespace shoal::frontend {

// The half aims at the middle of a point. With 540 points across 1080 pixels, x = 0 gives output
// pixel 1; with no bar and a scale of 2 that is screen x 0.5. The bar's width is in output pixels,
// so it comes off before the division by the scale.
engine::Vector2 PointerBridge::ToScreen(int x, int y, SDL_Point windowSize,
                                        const Viewport& viewport) {
    // Window points to window pixels (a high-density window has more pixels than points).
    const float outputX = (static_cast<float>(x) + 0.5f) *
                          static_cast<float>(viewport.outputWidth) /
                          static_cast<float>(std::max(1, windowSize.x));
    const float outputY = (static_cast<float>(y) + 0.5f) *
                          static_cast<float>(viewport.outputHeight) /
                          static_cast<float>(std::max(1, windowSize.y));
    const float px = (outputX - static_cast<float>(viewport.left)) / viewport.scale;
    const float py = outputY / viewport.scale;
    return {px, static_cast<float>(viewport.screenHeight) - py};
}

bool PointerBridge::Handle(const SDL_Event& event, SDL_Point windowSize, const Viewport& viewport) {
    engine::InputSystem& input = runtime_.Facility<engine::InputSystem>();
    // Limits x alone; y passes through as ToScreen gave it.
    const auto onScreen = [&viewport](engine::Vector2 point) {
        point.x = std::clamp(point.x, 0.0f, static_cast<float>(viewport.screenWidth));
        return point;
    };
    switch (event.type) {
        case SDL_MOUSEBUTTONDOWN: {
            if (event.button.button != SDL_BUTTON_LEFT) {
                return false;
            }
            const engine::Vector2 point =
                ToScreen(event.button.x, event.button.y, windowSize, viewport);
            if (point.x < 0.0f || point.x > static_cast<float>(viewport.screenWidth)) {
                // Reported as handled, yet `held_` stays false, so the motion and release that
                // follow are ignored.
                return true;
            }
            last_ = point;
            input.PressPointer(last_);
            held_ = true;
            return true;
        }
        case SDL_MOUSEMOTION:
            if (!held_) {
                return false;
            }
            last_ = onScreen(ToScreen(event.motion.x, event.motion.y, windowSize, viewport));
            input.MovePointer(last_);
            return true;
        case SDL_MOUSEBUTTONUP:
            if (event.button.button != SDL_BUTTON_LEFT || !held_) {
                return false;
            }
            last_ = onScreen(ToScreen(event.button.x, event.button.y, windowSize, viewport));
            input.ReleasePointer(last_);
            held_ = false;
            return true;
        default:
            return false;
    }
}

bool PointerBridge::IsPlayerInput(const SDL_Event& event) {
    switch (event.type) {
        case SDL_MOUSEBUTTONDOWN:
        case SDL_MOUSEBUTTONUP:
        case SDL_MOUSEMOTION:
        case SDL_FINGERDOWN:
        case SDL_FINGERUP:
        case SDL_FINGERMOTION:
        case SDL_KEYDOWN:
            return true;
        default:
            return false;
    }
}

// Does nothing without a hold, so calling it twice sends one release.
void PointerBridge::Release() {
    if (held_) {
        runtime_.Facility<engine::InputSystem>().ReleasePointer(last_);
        held_ = false;
    }
}

}  // namespace shoal::frontend
