#pragma once

#include <SDL.h>

#include <filesystem>
#include <optional>

#include "frontend/TextPainter.h"
#include "frontend/UiRenderer.h"
#include "frontend/Viewport.h"
#include "frontend/WorldRenderer.h"

namespace shoal::engine {
class Runtime;
}  // namespace shoal::engine

namespace shoal::frontend {

// One picture of the game on a renderer: the main camera's view of the world, then the UI.
class FrameRenderer {
  public:
    // Throws std::runtime_error when a font is given and cannot be opened; without one the
    // picture has no texts.
    FrameRenderer(SDL_Renderer& renderer, const std::optional<std::filesystem::path>& font);

    // Draws the game's screen of the viewport, scaled to the renderer's output.
    void Render(engine::Runtime& runtime, const Viewport& viewport);

  private:
    SDL_Renderer& renderer_;
    TextPainter text_;
    WorldRenderer world_;
    UiRenderer ui_;
};

}  // namespace shoal::frontend
