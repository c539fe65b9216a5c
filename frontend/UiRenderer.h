#pragma once

#include <SDL.h>

#include "frontend/TriangleBatch.h"

namespace shoal::engine {
class Canvas;
class Runtime;
class Transform;
}  // namespace shoal::engine

namespace shoal::frontend {

class TextPainter;

// Draws the screen-overlay canvases from the UI model: every active image and text in the order
// of the canvas tree (parents under children, earlier siblings under later ones), canvases by
// sorting order. Positions come from the layout, so the canvas scaler decides where things are.
class UiRenderer {
  public:
    UiRenderer(SDL_Renderer& renderer, TextPainter& text);

    // `height`: of the game's screen, in its pixels.
    void Draw(engine::Runtime& runtime, int height);

  private:
    void DrawTree(const engine::Transform& node, int height);

    SDL_Renderer& renderer_;
    TextPainter& text_;
    TriangleBatch batch_;
};

}  // namespace shoal::frontend
