#pragma once

#include <SDL.h>

#include "engine/core/Math.h"
#include "frontend/Viewport.h"

namespace shoal::engine {
class Runtime;
}  // namespace shoal::engine

namespace shoal::frontend {

// Feeds the primary mouse button (SDL turns touches into it as well) to the runtime's pointer.
// Whether a press lands on the UI or on the lake is the game's business: the UI model takes the
// tap and the rod asks the UI model before it fishes.
class PointerBridge {
  public:
    explicit PointerBridge(engine::Runtime& runtime) : runtime_(runtime) {}

    // Window coordinates (points, top-left origin) to the game's screen pixels (bottom-left
    // origin), for a window `windowSize` points large that shows `viewport`. A point in the bars
    // beside the picture lies off the screen (x below 0 or beyond the screen's width).
    static engine::Vector2 ToScreen(int x, int y, SDL_Point windowSize, const Viewport& viewport);

    // The player touched, clicked, moved the mouse or pressed a key: what keeps the idle pacing
    // at the full rate for a moment.
    static bool IsPlayerInput(const SDL_Event& event);

    // True when the event was a pointer event. A press in the bars beside the picture presses
    // nothing; a held pointer that moves into them stays at the screen's edge.
    bool Handle(const SDL_Event& event, SDL_Point windowSize, const Viewport& viewport);
    // Lets go of a held pointer (the window lost focus mid-press).
    void Release();
    bool isHeld() const { return held_; }

  private:
    engine::Runtime& runtime_;
    engine::Vector2 last_{0.0f};
    bool held_ = false;
};

}  // namespace shoal::frontend
