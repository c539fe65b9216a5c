#pragma once

#include <vector>

namespace shoal::engine {
class Canvas;
class Runtime;
class Transform;
}  // namespace shoal::engine

namespace shoal::frontend {

class ScreenBatch;
class TextPainter;

// Draws the screen-overlay canvases from the UI model: every active image and text in the order
// of the canvas tree (parents under children, earlier siblings under later ones), canvases by
// sorting order. Positions come from the layout, so the canvas scaler decides where things are.
class UiRenderer {
  public:
    explicit UiRenderer(TextPainter& text) : text_(text) {}

    // `height`: of the game's screen, in its pixels.
    void Draw(engine::Runtime& runtime, int height, ScreenBatch& batch);

  private:
    void DrawTree(engine::Runtime& runtime, const engine::Transform& node, int height,
                  ScreenBatch& batch);

    TextPainter& text_;
    std::vector<engine::Canvas*> roots_;  // kept between frames
};

}  // namespace shoal::frontend
