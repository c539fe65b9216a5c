#pragma once

#include <SDL_ttf.h>

#include <cstdint>
#include <filesystem>
#include <map>
#include <memory>
#include <optional>
#include <tuple>
#include <vector>

#include "frontend/DrawList.h"

namespace shoal::frontend {

// The glyphs of one TrueType font, rendered on first use at a ladder of sizes (plain and as a
// dark outline) and packed into one single-channel picture that the GPU reads as a texture.
class GlyphAtlas {
  public:
    struct Glyph {
        // Where the glyph's ink lies from the pen at the line's top, in pixels of its size.
        float left = 0.0f;
        float top = 0.0f;
        float width = 0.0f;
        float height = 0.0f;
        float advance = 0.0f;
        glm::vec2 uvMin{0.0f};
        glm::vec2 uvMax{0.0f};
    };
    struct Face {
        int size = 0;
        float lineHeight = 0.0f;
        float outline = 0.0f;
    };

    // Throws std::runtime_error when a font is given and cannot be opened. Without one the atlas
    // has no glyphs: pictures have no texts, and nothing else depends on a font.
    explicit GlyphAtlas(std::optional<std::filesystem::path> font);
    GlyphAtlas(const GlyphAtlas&) = delete;
    GlyphAtlas& operator=(const GlyphAtlas&) = delete;
    ~GlyphAtlas();

    // The rendered size nearest above `pixels` (texts are scaled from it).
    Face FaceFor(float pixels, bool outline);
    // None when the font has no such glyph or the atlas is full until the next frame.
    const Glyph* Find(char32_t code, const Face& face);
    float Kerning(char32_t left, char32_t right, const Face& face);

    // Starts a frame: a full atlas is emptied here, so no drawn text points into a changed one.
    void BeginFrame();

    const std::vector<std::uint8_t>& pixels() const { return pixels_; }
    // Grows whenever pixels change, so the renderer uploads only then.
    std::uint64_t revision() const { return revision_; }

  private:
    struct FontDeleter {
        void operator()(TTF_Font* font) const { TTF_CloseFont(font); }
    };
    using FontHandle = std::unique_ptr<TTF_Font, FontDeleter>;
    using Key = std::tuple<char32_t, int, bool>;

    TTF_Font* FontOf(int size, bool outline);
    bool Pack(int width, int height, int& x, int& y);
    void Reset();

    std::optional<std::filesystem::path> fontPath_;
    std::map<std::pair<int, bool>, FontHandle> fonts_;
    std::map<Key, Glyph> glyphs_;
    std::map<Key, bool> missing_;
    std::vector<std::uint8_t> pixels_;
    std::uint64_t revision_ = 1;
    int shelfX_ = 0;
    int shelfY_ = 0;
    int shelfHeight_ = 0;
    bool full_ = false;
};

}  // namespace shoal::frontend
