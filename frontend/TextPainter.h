#pragma once

#include <SDL.h>

#include <string>
#include <string_view>
#include <vector>

#include "engine/ui/Text.h"
#include "frontend/GlyphAtlas.h"
#include "frontend/Palette.h"
#include "frontend/ScreenBatch.h"

namespace shoal::frontend {

// Lays texts out in glyphs of the atlas: wrapped at the box's width, aligned as the text asks,
// a dark outline under the letters.
class TextPainter {
  public:
    explicit TextPainter(GlyphAtlas& atlas) : atlas_(atlas) {}

    // Draws `text` inside `box` (pixels) as `alignment` says, wrapped at the box's width when it
    // is wider than a few letters.
    void Draw(ScreenBatch& batch, std::string_view text, float pixelSize, const Rgba& colour,
              const SDL_FRect& box, engine::TextAnchor alignment, bool outline);
    // The width of one line of `text` at `pixelSize`.
    float Width(std::string_view text, float pixelSize);

  private:
    struct Line {
        std::size_t begin;
        std::size_t end;
        float width;
    };
    float Advance(std::size_t begin, std::size_t end, const GlyphAtlas::Face& face);
    void Wrap(float wrapWidth, const GlyphAtlas::Face& face, float scale);
    void Emit(ScreenBatch& batch, const GlyphAtlas::Face& face, float scale, const Rgba& colour,
              const SDL_FRect& box, engine::TextAnchor alignment);

    GlyphAtlas& atlas_;
    std::u32string codes_;
    std::vector<Line> lines_;
};

}  // namespace shoal::frontend
