#pragma once

#include <SDL.h>
#include <SDL_ttf.h>

#include <cstdint>
#include <filesystem>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <tuple>

#include "engine/ui/Text.h"
#include "frontend/Palette.h"

namespace shoal::frontend {

// Draws texts with one TrueType font on one renderer. Every text is rendered once in white (and
// once as its dark outline) and kept as a texture while it is in use; colour and opacity are
// applied when it is drawn. Without a font it draws no texts at all: the rest of the picture and
// the window around it do not depend on one.
class TextPainter {
  public:
    // Throws std::runtime_error when a font is given and cannot be opened.
    TextPainter(SDL_Renderer& renderer, std::optional<std::filesystem::path> font);
    TextPainter(const TextPainter&) = delete;
    TextPainter& operator=(const TextPainter&) = delete;
    ~TextPainter();

    // Draws `text` inside `box` (window pixels) as `alignment` says, wrapped at the box's width
    // when it is wider than a few pixels.
    void Draw(const std::string& text, float pixelSize, const Rgba& colour, const SDL_FRect& box,
              engine::TextAnchor alignment, bool outline);
    // Drops the textures that were not drawn since the previous call.
    void EndFrame();

  private:
    struct Key {
        std::string text;
        int size;
        int wrap;
        bool outline;
        bool operator<(const Key& other) const {
            return std::tie(text, size, wrap, outline) <
                   std::tie(other.text, other.size, other.wrap, other.outline);
        }
    };
    struct Entry {
        SDL_Texture* texture = nullptr;
        int width = 0;
        int height = 0;
        std::uint64_t lastUsed = 0;
    };
    struct FontDeleter {
        void operator()(TTF_Font* font) const { TTF_CloseFont(font); }
    };
    using FontHandle = std::unique_ptr<TTF_Font, FontDeleter>;

    TTF_Font* FontOf(int size, bool outline);
    const Entry* Rendered(const std::string& text, int size, int wrap, bool outline,
                          engine::TextAnchor alignment);

    SDL_Renderer& renderer_;
    std::optional<std::filesystem::path> fontPath_;
    std::map<std::pair<int, bool>, FontHandle> fonts_;
    std::map<Key, Entry> textures_;
    std::uint64_t frame_ = 1;
};

}  // namespace shoal::frontend
