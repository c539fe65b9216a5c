/*
 * Scales, blends and converts float colours, and holds the fixed colours of fish kinds, boat
 * levels and confetti. The arithmetic leaves channels unclamped, so a blend or a brightening may
 * pass beyond 0..1 on the way; the limit is applied at the last step, when a colour becomes an SDL
 * one. The lookups return copies and take out-of-range input too, by falling back to grey or by
 * wrapping round their tables.
 */
#include "frontend/Palette.h"

#include <algorithm>
#include <array>
#include <cmath>

namespace shoal::frontend {
namespace {

// Without the clamp 1.2 would give 306, which wraps to 50 in a Uint8. Halves round up: 0.5 gives
// 127.5 and so 128.
Uint8 Channel(float value) {
    return static_cast<Uint8>(std::lround(std::clamp(value, 0.0f, 1.0f) * 255.0f));
}

}  // namespace

Rgba Rgba::Scaled(float factor) const {
    return {r * factor, g * factor, b * factor, a};
}

// `t` is not clamped: 0 gives this colour, 1 the other, and values outside run on past them. Alpha
// blends along with the rest.
Rgba Rgba::Mixed(const Rgba& other, float t) const {
    return {r + (other.r - r) * t, g + (other.g - g) * t, b + (other.b - b) * t,
            a + (other.a - a) * t};
}

SDL_Color Rgba::ToSdl() const {
    return {Channel(r), Channel(g), Channel(b), Channel(a)};
}

namespace palette {

FishColours ForFish(game::FishType type) {
    switch (type) {
        case game::FishType::Brown:
            return {{0.55f, 0.36f, 0.20f, 1.0f},
                    {0.40f, 0.25f, 0.14f, 1.0f},
                    {0.80f, 0.66f, 0.48f, 1.0f}};
        case game::FishType::Clown:
            return {{1.00f, 0.48f, 0.08f, 1.0f},
                    {1.00f, 1.00f, 1.00f, 1.0f},
                    {1.00f, 0.70f, 0.40f, 1.0f}};
        case game::FishType::Dory:
            return {{0.12f, 0.32f, 0.95f, 1.0f},
                    {1.00f, 0.86f, 0.10f, 1.0f},
                    {0.40f, 0.60f, 1.00f, 1.0f}};
        case game::FishType::Tune:
            return {{0.55f, 0.62f, 0.74f, 1.0f},
                    {0.95f, 0.80f, 0.20f, 1.0f},
                    {0.88f, 0.90f, 0.94f, 1.0f}};
        case game::FishType::Morish:
            return {{0.72f, 0.20f, 0.62f, 1.0f},
                    {0.45f, 0.10f, 0.45f, 1.0f},
                    {0.95f, 0.60f, 0.85f, 1.0f}};
        case game::FishType::Sword:
            return {{0.18f, 0.45f, 0.70f, 1.0f},
                    {0.10f, 0.25f, 0.45f, 1.0f},
                    {0.75f, 0.85f, 0.95f, 1.0f}};
        case game::FishType::Barracuda:
            return {{0.45f, 0.55f, 0.35f, 1.0f},
                    {0.28f, 0.35f, 0.20f, 1.0f},
                    {0.80f, 0.84f, 0.70f, 1.0f}};
        // Count is no kind of fish; it and values outside the enum end at the grey set below.
        case game::FishType::Count:
            break;
    }
    return {{0.7f, 0.7f, 0.7f, 1.0f}, {0.5f, 0.5f, 0.5f, 1.0f}, {0.9f, 0.9f, 0.9f, 1.0f}};
}

BoatColours ForBoatLevel(int level) {
    constexpr Rgba white{0.97f, 0.97f, 0.95f, 1.0f};
    constexpr Rgba teak{0.78f, 0.58f, 0.36f, 1.0f};
    constexpr Rgba red{0.90f, 0.20f, 0.18f, 1.0f};
    constexpr Rgba gold{1.0f, 0.82f, 0.18f, 1.0f};
    // An entry's place is its level, so inserting one shifts the colours of the levels after it.
    // The values follow the field order of BoatColours.
    static constexpr std::array<BoatColours, 8> levels{{
        // A wooden rowing boat.
        {{0.62f, 0.36f, 0.20f, 1.0f},
         {0.90f, 0.80f, 0.55f, 1.0f},
         teak,
         {0.46f, 0.28f, 0.16f, 1.0f},
         red},
        // A motor launch.
        {{0.98f, 0.52f, 0.10f, 1.0f}, white, white, white, {0.15f, 0.15f, 0.18f, 1.0f}},
        // A sailing boat.
        {white, {0.10f, 0.36f, 0.80f, 1.0f}, white, teak, {1.0f, 0.95f, 0.85f, 1.0f}},
        // A trawler.
        {{0.20f, 0.62f, 0.32f, 1.0f}, white, white, {0.62f, 0.66f, 0.62f, 1.0f}, red},
        // A steamer.
        {{0.12f, 0.22f, 0.48f, 1.0f}, red, white, {0.86f, 0.86f, 0.84f, 1.0f}, red},
        {{0.50f, 0.30f, 0.80f, 1.0f}, gold, white, teak, gold},
        {{0.92f, 0.36f, 0.62f, 1.0f}, white, white, white, gold},
        {{0.16f, 0.16f, 0.20f, 1.0f}, gold, white, teak, gold},
    }};
    // Negative levels count as 0, raised before the cast would turn them into huge unsigned
    // values. Past the end the list starts over: level 8 looks like level 0, level 10 like level
    // 2.
    return levels[static_cast<std::size_t>(std::max(0, level)) % levels.size()];
}

Rgba ConfettiPiece(int index) {
    static constexpr std::array<Rgba, 5> pieces{{{1.0f, 0.3f, 0.3f, 1.0f},
                                                 {1.0f, 0.85f, 0.2f, 1.0f},
                                                 {0.3f, 0.85f, 0.4f, 1.0f},
                                                 {0.3f, 0.6f, 1.0f, 1.0f},
                                                 {0.9f, 0.4f, 0.9f, 1.0f}}};
    // Index 7 gives piece 2. A negative index turns into a large unsigned value, whose remainder
    // still lies in 0..4.
    return pieces[static_cast<std::size_t>(index) % pieces.size()];
}

}  // namespace palette
}  // namespace shoal::frontend
