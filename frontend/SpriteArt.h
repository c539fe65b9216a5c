#pragma once

#include <SDL.h>

#include <string_view>

#include "frontend/Palette.h"
#include "frontend/ScreenBatch.h"
#include "game/fishing/FishType.h"

namespace shoal::frontend {

// Pictures for the sprite names the scenes use, drawn as vector shapes into a rectangle of the
// window: button faces, the wallet, badges and icons. An unknown name draws a plain panel.
class SpriteArt {
  public:
    // Of the face of a button, as a share of its shorter side.
    static constexpr float ButtonCorner = 0.22f;

    // `tint` multiplies the picture (the image's colour and opacity). A plain rectangle (no
    // sprite) gets corners of `cornerRadius` times its shorter side.
    static void Draw(ScreenBatch& batch, std::string_view sprite, const SDL_FRect& rect,
                     const Rgba& tint, float cornerRadius = 0.0f);
    static bool IsButtonFace(std::string_view sprite);
    // A fish seen from the side, nose to the right, filling the rectangle's width.
    static void Fish(ScreenBatch& batch, game::FishType type, const SDL_FRect& rect,
                     const Rgba& tint);
};

}  // namespace shoal::frontend
