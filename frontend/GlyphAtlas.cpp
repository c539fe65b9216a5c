/*
 * Renders glyphs on demand through SDL_ttf and packs their alpha into one square, single-channel
 * picture. A caller takes a Face from FaceFor and passes it to Find, which answers repeats from a
 * map and otherwise renders the glyph, trims it to its ink, gets a place from Pack and copies it
 * in. Once Pack runs out of room no new glyph is added until BeginFrame empties the picture, so
 * places handed out during a frame hold for that frame. Each change to the pixels raises the
 * revision.
 */
#include "frontend/GlyphAtlas.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <stdexcept>

namespace shoal::frontend {
namespace {

// Each size is about a sixth above the last: a text scaled down from the next one up stays sharp.
constexpr std::array<int, 20> Sizes{8,  10, 12, 14, 16, 19, 22,  26,  30,  35,
                                    41, 48, 56, 65, 76, 88, 102, 118, 136, 160};
// Space kept round each glyph, so filtering never reads a neighbour.
constexpr int Gap = 2;
// The always-full corner that plain shapes read.
constexpr int WhiteSide = 3;

// Thick enough that a letter reads against its own dark rim whatever lies behind it.
int OutlineWidth(int size) {
    // Integer division: size 48 gives 6, while sizes up to 19 get the floor of 2.
    return std::max(2, size / 7);
}

}  // namespace

GlyphAtlas::GlyphAtlas(std::optional<std::filesystem::path> font)
    : fontPath_(std::move(font)), pixels_(static_cast<std::size_t>(AtlasSide) * AtlasSide, 0) {
    // Opening one size early (16, plain) turns a bad path into an exception here; FontOf itself
    // only returns null. The opened font stays in fonts_ for later use.
    if (fontPath_ && FontOf(Sizes[4], false) == nullptr) {
        throw std::runtime_error("cannot open the font " + fontPath_->string() + ": " +
                                 TTF_GetError());
    }
    Reset();
}

GlyphAtlas::~GlyphAtlas() = default;

// Clears glyphs_, so pointers returned by Find die here. fonts_ and missing_ stay, as neither
// depends on the room in the picture.
void GlyphAtlas::Reset() {
    std::fill(pixels_.begin(), pixels_.end(), 0);
    for (int y = 0; y < WhiteSide; ++y) {
        for (int x = 0; x < WhiteSide; ++x) {
            pixels_[static_cast<std::size_t>(y * AtlasSide + x)] = 255;
        }
    }
    glyphs_.clear();
    // The first shelf starts right of the white corner, at x = 5, and already counts as 3 high, so
    // the next shelf begins below the corner.
    shelfX_ = WhiteSide + Gap;
    shelfY_ = 0;
    shelfHeight_ = WhiteSide;
    full_ = false;
    ++revision_;
}

void GlyphAtlas::BeginFrame() {
    if (full_) {
        Reset();
    }
}

TTF_Font* GlyphAtlas::FontOf(int size, bool outline) {
    if (!fontPath_) {
        return nullptr;
    }
    // The outline width is set on the font handle itself, so plain and outlined text need separate
    // handles. A failed open is kept as null and not tried again.
    const auto key = std::make_pair(size, outline);
    auto it = fonts_.find(key);
    if (it == fonts_.end()) {
        FontHandle font(TTF_OpenFont(fontPath_->c_str(), size));
        if (font && outline) {
            TTF_SetFontOutline(font.get(), OutlineWidth(size));
        }
        it = fonts_.emplace(key, std::move(font)).first;
    }
    return it->second.get();
}

GlyphAtlas::Face GlyphAtlas::FaceFor(float pixels, bool outline) {
    // Rounds up to the ladder: 20.3 becomes 21 and picks 22. Above 160 the largest size is
    // returned, and the text has to be scaled up.
    const auto found =
        std::lower_bound(Sizes.begin(), Sizes.end(), static_cast<int>(std::ceil(pixels)));
    const int size = found == Sizes.end() ? Sizes.back() : *found;
    Face face{size, static_cast<float>(size),
              outline ? static_cast<float>(OutlineWidth(size)) : 0.0f};
    // Measured on the plain font, so both faces of a size share one line height; without a font it
    // is the size itself.
    if (TTF_Font* font = FontOf(size, false)) {
        face.lineHeight = static_cast<float>(TTF_FontLineSkip(font));
    }
    return face;
}

// Fills a shelf from left to right and opens the next one below the tallest glyph so far. x and y
// are written only on success.
bool GlyphAtlas::Pack(int width, int height, int& x, int& y) {
    if (shelfX_ + width + Gap > AtlasSide) {
        shelfY_ += shelfHeight_ + Gap;
        shelfX_ = 0;
        shelfHeight_ = 0;
    }
    if (shelfY_ + height + Gap > AtlasSide || width + Gap > AtlasSide) {
        full_ = true;
        return false;
    }
    x = shelfX_;
    y = shelfY_;
    shelfX_ += width + Gap;
    shelfHeight_ = std::max(shelfHeight_, height);
    return true;
}

const GlyphAtlas::Glyph* GlyphAtlas::Find(char32_t code, const Face& face) {
    const bool outline = face.outline > 0.0f;
    const Key key{code, face.size, outline};
    // Looked up before full_ is tested, so glyphs already packed can still be drawn from a full
    // atlas.
    if (auto it = glyphs_.find(key); it != glyphs_.end()) {
        return &it->second;
    }
    if (full_ || missing_.contains(key)) {
        return nullptr;
    }
    // The advance comes from the plain font even for an outline, so that rim and letter step the
    // pen alike.
    TTF_Font* font = FontOf(face.size, outline);
    int advance = 0;
    if (font == nullptr || TTF_GlyphMetrics32(FontOf(face.size, false), static_cast<Uint32>(code),
                                              nullptr, nullptr, nullptr, nullptr, &advance) != 0) {
        missing_.emplace(key, true);
        return nullptr;
    }
    Glyph glyph;
    glyph.advance = static_cast<float>(advance);
    SDL_Surface* rendered =
        code == U' '
            ? nullptr
            : TTF_RenderGlyph32_Blended(font, static_cast<Uint32>(code), {255, 255, 255, 255});
    if (rendered != nullptr) {
        // RGBA32 fixes the byte order on every platform, with alpha as the fourth byte of a pixel.
        SDL_Surface* surface = SDL_ConvertSurfaceFormat(rendered, SDL_PIXELFORMAT_RGBA32, 0);
        SDL_FreeSurface(rendered);
        if (surface != nullptr) {
            // Only the inked part goes into the atlas.
            const auto* bytes = static_cast<const std::uint8_t*>(surface->pixels);
            // The box starts inside out; without ink maxX stays -1 and nothing is packed.
            int minX = surface->w, minY = surface->h, maxX = -1, maxY = -1;
            for (int y = 0; y < surface->h; ++y) {
                for (int x = 0; x < surface->w; ++x) {
                    if (bytes[y * surface->pitch + x * 4 + 3] > 0) {
                        minX = std::min(minX, x), maxX = std::max(maxX, x);
                        minY = std::min(minY, y), maxY = std::max(maxY, y);
                    }
                }
            }
            int atX = 0, atY = 0;
            const int w = maxX - minX + 1, h = maxY - minY + 1;
            if (maxX >= minX && Pack(w, h, atX, atY)) {
                for (int y = 0; y < h; ++y) {
                    for (int x = 0; x < w; ++x) {
                        pixels_[static_cast<std::size_t>((atY + y) * AtlasSide + atX + x)] =
                            bytes[(minY + y) * surface->pitch + (minX + x) * 4 + 3];
                    }
                }
                ++revision_;
                // SDL_ttf shifts outlined ink by the outline width; taking it off lines the rim up
                // with the plain letter.
                glyph.left = static_cast<float>(minX) - face.outline;
                glyph.top = static_cast<float>(minY) - face.outline;
                glyph.width = static_cast<float>(w);
                glyph.height = static_cast<float>(h);
                constexpr float side = AtlasSide;
                glyph.uvMin = {static_cast<float>(atX) / side, static_cast<float>(atY) / side};
                glyph.uvMax = {static_cast<float>(atX + w) / side,
                               static_cast<float>(atY + h) / side};
            }
            // full_ was false on entry, so true here means Pack has just failed. The glyph is then
            // not stored, and a later frame can try it again.
            const bool packed = !full_;
            SDL_FreeSurface(surface);
            if (!packed) {
                return nullptr;
            }
        }
    }
    // Map nodes do not move, so this pointer outlives later insertions.
    return &glyphs_.emplace(key, glyph).first->second;
}

float GlyphAtlas::Kerning(char32_t left, char32_t right, const Face& face) {
    TTF_Font* font = FontOf(face.size, false);
    return font == nullptr ? 0.0f
                           : static_cast<float>(TTF_GetFontKerningSizeGlyphs32(
                                 font, static_cast<Uint32>(left), static_cast<Uint32>(right)));
}

}  // namespace shoal::frontend
