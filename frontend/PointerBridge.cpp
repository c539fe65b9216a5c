#include "frontend/PointerBridge.h"

#include <algorithm>

#include "engine/core/Runtime.h"
#include "engine/input/InputSystem.h"

namespace shoal::frontend {

engine::Vector2 PointerBridge::ToScreen(int x, int y, SDL_Point windowSize, SDL_Point screenSize) {
    const float sx =
        static_cast<float>(screenSize.x) / static_cast<float>(std::max(1, windowSize.x));
    const float sy =
        static_cast<float>(screenSize.y) / static_cast<float>(std::max(1, windowSize.y));
    const float px = (static_cast<float>(x) + 0.5f) * sx;
    const float py = (static_cast<float>(y) + 0.5f) * sy;
    return {px, static_cast<float>(screenSize.y) - py};
}

bool PointerBridge::Handle(const SDL_Event& event, SDL_Point windowSize, SDL_Point screenSize) {
    engine::InputSystem& input = runtime_.Facility<engine::InputSystem>();
    switch (event.type) {
        case SDL_MOUSEBUTTONDOWN:
            if (event.button.button != SDL_BUTTON_LEFT) {
                return false;
            }
            last_ = ToScreen(event.button.x, event.button.y, windowSize, screenSize);
            input.PressPointer(last_);
            held_ = true;
            return true;
        case SDL_MOUSEMOTION:
            if (!held_) {
                return false;
            }
            last_ = ToScreen(event.motion.x, event.motion.y, windowSize, screenSize);
            input.MovePointer(last_);
            return true;
        case SDL_MOUSEBUTTONUP:
            if (event.button.button != SDL_BUTTON_LEFT || !held_) {
                return false;
            }
            last_ = ToScreen(event.button.x, event.button.y, windowSize, screenSize);
            input.ReleasePointer(last_);
            held_ = false;
            return true;
        default:
            return false;
    }
}

void PointerBridge::Release() {
    if (held_) {
        runtime_.Facility<engine::InputSystem>().ReleasePointer(last_);
        held_ = false;
    }
}

}  // namespace shoal::frontend
