#pragma once

#include <SDL.h>

#include "engine/ui/Color.h"
#include "game/fishing/FishType.h"

namespace shoal::frontend {

// A colour as the renderer takes it: straight alpha, 0..1 per channel.
struct Rgba {
    float r = 1.0f;
    float g = 1.0f;
    float b = 1.0f;
    float a = 1.0f;

    static Rgba From(const engine::Color& color) { return {color.r, color.g, color.b, color.a}; }
    Rgba WithAlpha(float alpha) const { return {r, g, b, alpha}; }
    Rgba Scaled(float factor) const;  // brightness, alpha kept
    Rgba Mixed(const Rgba& other, float t) const;
    SDL_Color ToSdl() const;
};

// The look of a fish kind: body, fins and tail, belly.
struct FishColours {
    Rgba body;
    Rgba fin;
    Rgba belly;
};

// The look of a boat level: hull, stripe along it, cabin, deck, and the flag or sail.
struct BoatColours {
    Rgba hull;
    Rgba stripe;
    Rgba cabin;
    Rgba deck;
    Rgba accent;
};

namespace palette {

inline constexpr Rgba SkyTop{0.36f, 0.62f, 0.92f, 1.0f};
inline constexpr Rgba SkyHorizon{0.70f, 0.84f, 0.96f, 1.0f};
inline constexpr Rgba WaterNear{0.16f, 0.70f, 0.80f, 1.0f};
inline constexpr Rgba WaterFar{0.04f, 0.30f, 0.58f, 1.0f};
inline constexpr Rgba Lane{1.0f, 1.0f, 1.0f, 0.30f};
inline constexpr Rgba Wave{0.85f, 0.97f, 1.0f, 0.35f};
inline constexpr Rgba Line{0.95f, 0.95f, 0.90f, 0.90f};
inline constexpr Rgba Net{0.92f, 0.88f, 0.70f, 0.55f};
inline constexpr Rgba Trail{0.90f, 0.98f, 1.0f, 0.70f};
inline constexpr Rgba Splash{0.90f, 0.98f, 1.0f, 0.85f};
inline constexpr Rgba Smoke{0.55f, 0.55f, 0.58f, 0.75f};
inline constexpr Rgba Spark{1.0f, 0.86f, 0.25f, 0.95f};
inline constexpr Rgba TextOutline{0.04f, 0.08f, 0.16f, 1.0f};

FishColours ForFish(game::FishType type);
BoatColours ForBoatLevel(int level);
Rgba ConfettiPiece(int index);

}  // namespace palette
}  // namespace shoal::frontend
