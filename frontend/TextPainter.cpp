#include "frontend/TextPainter.h"

#include <algorithm>
#include <cmath>
#include <stdexcept>

namespace shoal::frontend {
namespace {

constexpr int SmallestSize = 6;
constexpr int LargestSize = 160;

int OutlineWidth(int size) {
    return std::max(1, size / 14);
}

int HorizontalAlign(engine::TextAnchor alignment) {
    switch (alignment) {
        case engine::TextAnchor::UpperLeft:
        case engine::TextAnchor::MiddleLeft:
        case engine::TextAnchor::LowerLeft:
            return 0;
        case engine::TextAnchor::UpperRight:
        case engine::TextAnchor::MiddleRight:
        case engine::TextAnchor::LowerRight:
            return 2;
        default:
            return 1;
    }
}

int VerticalAlign(engine::TextAnchor alignment) {
    switch (alignment) {
        case engine::TextAnchor::UpperLeft:
        case engine::TextAnchor::UpperCenter:
        case engine::TextAnchor::UpperRight:
            return 0;
        case engine::TextAnchor::LowerLeft:
        case engine::TextAnchor::LowerCenter:
        case engine::TextAnchor::LowerRight:
            return 2;
        default:
            return 1;
    }
}

float Aligned(float start, float space, float size, int align) {
    return start + (space - size) * 0.5f * static_cast<float>(align);
}

}  // namespace

TextPainter::TextPainter(SDL_Renderer& renderer, std::optional<std::filesystem::path> font)
    : renderer_(renderer), fontPath_(std::move(font)) {
    if (fontPath_ && FontOf(16, false) == nullptr) {
        throw std::runtime_error("cannot open the font " + fontPath_->string() + ": " +
                                 TTF_GetError());
    }
}

TextPainter::~TextPainter() {
    for (auto& [key, entry] : textures_) {
        SDL_DestroyTexture(entry.texture);
    }
}

TTF_Font* TextPainter::FontOf(int size, bool outline) {
    auto key = std::make_pair(size, outline);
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

const TextPainter::Entry* TextPainter::Rendered(const std::string& text, int size, int wrap,
                                                bool outline, engine::TextAnchor alignment) {
    Key key{text, size, wrap, outline};
    auto it = textures_.find(key);
    if (it == textures_.end()) {
        TTF_Font* font = FontOf(size, outline);
        if (font == nullptr) {
            return nullptr;
        }
        static constexpr int WrapAlign[] = {TTF_WRAPPED_ALIGN_LEFT, TTF_WRAPPED_ALIGN_CENTER,
                                            TTF_WRAPPED_ALIGN_RIGHT};
        TTF_SetFontWrappedAlign(font, WrapAlign[HorizontalAlign(alignment)]);
        const SDL_Color white{255, 255, 255, 255};
        SDL_Surface* surface = wrap > 0 ? TTF_RenderUTF8_Blended_Wrapped(font, text.c_str(), white,
                                                                         static_cast<Uint32>(wrap))
                                        : TTF_RenderUTF8_Blended(font, text.c_str(), white);
        if (surface == nullptr) {
            return nullptr;
        }
        Entry entry;
        entry.texture = SDL_CreateTextureFromSurface(&renderer_, surface);
        entry.width = surface->w;
        entry.height = surface->h;
        SDL_FreeSurface(surface);
        if (entry.texture == nullptr) {
            return nullptr;
        }
        SDL_SetTextureBlendMode(entry.texture, SDL_BLENDMODE_BLEND);
        it = textures_.emplace(std::move(key), entry).first;
    }
    it->second.lastUsed = frame_;
    return &it->second;
}

void TextPainter::Draw(const std::string& text, float pixelSize, const Rgba& colour,
                       const SDL_FRect& box, engine::TextAnchor alignment, bool outline) {
    if (!fontPath_ || text.empty() || colour.a <= 0.0f) {
        return;
    }
    const int size =
        std::clamp(static_cast<int>(std::lround(pixelSize)), SmallestSize, LargestSize);
    // Narrow boxes (world texts, labels meant to overflow) draw on one line.
    const int wrap = box.w > static_cast<float>(size) * 2.0f ? static_cast<int>(box.w) : 0;
    const Entry* fill = Rendered(text, size, wrap, false, alignment);
    if (fill == nullptr) {
        return;
    }
    const float x =
        Aligned(box.x, box.w, static_cast<float>(fill->width), HorizontalAlign(alignment));
    const float y =
        Aligned(box.y, box.h, static_cast<float>(fill->height), VerticalAlign(alignment));
    if (outline) {
        if (const Entry* edge = Rendered(text, size, wrap, true, alignment)) {
            const float shift = static_cast<float>(OutlineWidth(size));
            const SDL_FRect place{x - shift, y - shift, static_cast<float>(edge->width),
                                  static_cast<float>(edge->height)};
            const SDL_Color dark = palette::TextOutline.ToSdl();
            SDL_SetTextureColorMod(edge->texture, dark.r, dark.g, dark.b);
            SDL_SetTextureAlphaMod(edge->texture,
                                   static_cast<Uint8>(dark.a * std::clamp(colour.a, 0.0f, 1.0f)));
            SDL_RenderCopyF(&renderer_, edge->texture, nullptr, &place);
        }
    }
    const SDL_Color tint = colour.ToSdl();
    SDL_SetTextureColorMod(fill->texture, tint.r, tint.g, tint.b);
    SDL_SetTextureAlphaMod(fill->texture, tint.a);
    const SDL_FRect place{x, y, static_cast<float>(fill->width), static_cast<float>(fill->height)};
    SDL_RenderCopyF(&renderer_, fill->texture, nullptr, &place);
}

void TextPainter::EndFrame() {
    for (auto it = textures_.begin(); it != textures_.end();) {
        if (it->second.lastUsed < frame_) {
            SDL_DestroyTexture(it->second.texture);
            it = textures_.erase(it);
        } else {
            ++it;
        }
    }
    ++frame_;
}

}  // namespace shoal::frontend
