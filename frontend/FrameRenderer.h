#pragma once

#include <filesystem>
#include <optional>

#include "frontend/DrawList.h"
#include "frontend/GlyphAtlas.h"
#include "frontend/TextPainter.h"
#include "frontend/UiRenderer.h"
#include "frontend/Viewport.h"
#include "frontend/WorldRenderer.h"
#include "frontend/gl/GlRenderer.h"

namespace shoal::engine {
class Runtime;
}  // namespace shoal::engine

namespace shoal::frontend {

// One picture of the game: the main camera's view of the world, then the UI, gathered into a
// draw list and drawn by the GPU. Needs a current OpenGL ES 3.0 context while it lives.
class FrameRenderer {
  public:
    // Throws std::runtime_error when a font is given and cannot be opened, or the GPU programs
    // cannot be built. Without a font the picture has no texts.
    explicit FrameRenderer(const std::optional<std::filesystem::path>& font);

    // Gathers the frame without drawing it (what the CPU does before the GPU's part).
    const DrawList& Compose(engine::Runtime& runtime, const Viewport& viewport);
    // Draws what was composed last into `target`, the viewport's output size, with the bars
    // beside the picture when there are any.
    void Draw(const Viewport& viewport, unsigned target);
    // Composes and draws the game's screen of the viewport into `target`.
    void Render(engine::Runtime& runtime, const Viewport& viewport, unsigned target);

    gl::GlRenderer& gpu() { return gpu_; }

  private:
    GlyphAtlas atlas_;
    TextPainter text_;
    WorldRenderer world_;
    UiRenderer ui_;
    DrawList list_;
    gl::GlRenderer gpu_;
};

}  // namespace shoal::frontend
