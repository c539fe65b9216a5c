#pragma once

#include <SDL.h>

#include <string_view>

#include "frontend/Palette.h"
#include "frontend/TriangleBatch.h"
#include "game/fishing/FishType.h"

namespace shoal::frontend {

// Pictures for the sprite names the scenes use, drawn as vector shapes into a rectangle of the
// window: button faces, the wallet, badges and icons. An unknown name draws a plain panel.
class SpriteArt {
  public:
    // `tint` multiplies the picture (the image's colour and opacity).
    static void Draw(TriangleBatch& batch, std::string_view sprite, const SDL_FRect& rect,
                     const Rgba& tint);
    // A fish seen from the side, nose to the right, filling the rectangle's width.
    static void Fish(TriangleBatch& batch, game::FishType type, const SDL_FRect& rect,
                     const Rgba& tint);
};

}  // namespace shoal::frontend
