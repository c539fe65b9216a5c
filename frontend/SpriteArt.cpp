/*
 * Paints the game's sprites from code: a sprite name selects a routine that stacks ScreenBatch
 * shapes inside the given rectangle. Positions are mostly fractions of that rectangle, or of a
 * centred square when the picture must keep its proportions, so a sprite scales to the size asked
 * for. Later shapes cover earlier ones, which makes the order of calls within a routine part of
 * the picture. Built-in colours are multiplied by the caller's tint, so one tint can colour or
 * fade a whole sprite.
 */
#include "frontend/SpriteArt.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <vector>

namespace shoal::frontend {
namespace {

// Multiplies channel by channel, alpha included: a white tint changes nothing, and a tint alpha of
// 0.5 turns a shadow's 0.35 into 0.175.
Rgba Tinted(const Rgba& colour, const Rgba& tint) {
    return {colour.r * tint.r, colour.g * tint.g, colour.b * tint.b, colour.a * tint.a};
}

// The fraction comes off each side, so 0.2 leaves 60% of the width and height.
SDL_FRect Inset(const SDL_FRect& rect, float fraction) {
    const float dx = rect.w * fraction;
    const float dy = rect.h * fraction;
    return {rect.x + dx, rect.y + dy, rect.w - 2.0f * dx, rect.h - 2.0f * dy};
}

// A square of the rectangle's shorter side, centred in it.
SDL_FRect Square(const SDL_FRect& rect) {
    const float side = std::min(rect.w, rect.h);
    return {rect.x + (rect.w - side) * 0.5f, rect.y + (rect.h - side) * 0.5f, side, side};
}

// Maps fractions to pixels, with v growing downwards. Values outside 0 to 1 are allowed and land
// outside the rectangle, as the fin in Fish does.
SDL_FPoint At(const SDL_FRect& rect, float u, float v) {
    return {rect.x + rect.w * u, rect.y + rect.h * v};
}

// A raised face: a dark rim, the face shaded top to bottom and a soft highlight on its upper
// half.
void Face(ScreenBatch& batch, const SDL_FRect& rect, const Rgba& colour, const Rgba& tint) {
    const float radius = std::min(rect.w, rect.h) * SpriteArt::ButtonCorner;
    // The two pixel minimum takes over when the shorter side is under 50, so small buttons keep a
    // visible rim.
    const float rim = std::max(2.0f, std::min(rect.w, rect.h) * 0.04f);
    const float blur = std::min(rect.w, rect.h) * 0.12f;
    batch.AddShadow(rect, radius, blur, blur * 0.5f, Tinted({0.0f, 0.02f, 0.08f, 0.35f}, tint));
    batch.AddRoundedRect(rect, radius, Tinted(colour.Scaled(0.55f), tint),
                         Tinted(colour.Scaled(0.45f), tint));
    // The face sits one rim below the top but ends 2.2 rims above the bottom. With a rim of 2 that
    // is 2 pixels above and 4.4 below, and the thicker lower edge makes the button look raised.
    const SDL_FRect face{rect.x + rim, rect.y + rim, rect.w - 2.0f * rim,
                         rect.h - 2.0f * rim * 1.6f};
    // Taking the rim off the radius keeps the inner corner parallel to the outer one. A negative
    // result is clamped to a square corner by AddRoundedRect.
    batch.AddRoundedRect(face, radius - rim, Tinted(colour.Scaled(1.15f), tint),
                         Tinted(colour.Scaled(0.9f), tint));
    // The highlight covers the face from 6% to 44% of its height and fades from alpha 0.28 to
    // 0.04, so its lower edge hardly shows.
    const SDL_FRect gloss{face.x + face.w * 0.06f, face.y + face.h * 0.06f, face.w * 0.88f,
                          face.h * 0.38f};
    batch.AddRoundedRect(gloss, radius * 0.7f, Tinted({1.0f, 1.0f, 1.0f, 0.28f}, tint),
                         Tinted({1.0f, 1.0f, 1.0f, 0.04f}, tint));
}

// Three layers from the outside in: a dark disc, a lighter one at 82% of its radius, which leaves
// the dark rim, and an upright bar.
void Coin(ScreenBatch& batch, const SDL_FRect& rect, const Rgba& tint) {
    const SDL_FRect square = Square(rect);
    const SDL_FPoint centre = At(square, 0.5f, 0.5f);
    const float r = square.w * 0.5f;
    batch.AddDisc(centre, r, r, Tinted({0.80f, 0.55f, 0.05f, 1.0f}, tint));
    batch.AddDisc(centre, r * 0.82f, r * 0.82f, Tinted({1.0f, 0.82f, 0.18f, 1.0f}, tint));
    batch.AddQuad(At(square, 0.44f, 0.25f), At(square, 0.56f, 0.25f), At(square, 0.56f, 0.75f),
                  At(square, 0.44f, 0.75f), Tinted({0.85f, 0.60f, 0.08f, 1.0f}, tint));
}

void BoatIcon(ScreenBatch& batch, const SDL_FRect& rect, const Rgba& tint) {
    const SDL_FRect s = Square(rect);
    batch.AddQuad(At(s, 0.05f, 0.58f), At(s, 0.95f, 0.58f), At(s, 0.78f, 0.85f), At(s, 0.2f, 0.85f),
                  Tinted({0.90f, 0.25f, 0.22f, 1.0f}, tint));
    // This strip lies over the hull's top edge and tapers less than the hull. At v 0.64 the hull
    // spans about 0.083 to 0.912 and the strip 0.07 to 0.93, so it juts out slightly on both
    // sides.
    batch.AddQuad(At(s, 0.05f, 0.58f), At(s, 0.95f, 0.58f), At(s, 0.93f, 0.64f),
                  At(s, 0.07f, 0.64f), Tinted({1.0f, 1.0f, 1.0f, 1.0f}, tint));
    batch.AddQuad(At(s, 0.28f, 0.38f), At(s, 0.62f, 0.38f), At(s, 0.62f, 0.58f),
                  At(s, 0.28f, 0.58f), Tinted({0.98f, 0.95f, 0.88f, 1.0f}, tint));
    batch.Add(At(s, 0.68f, 0.1f), At(s, 0.68f, 0.55f), At(s, 0.92f, 0.52f),
              Tinted({1.0f, 1.0f, 1.0f, 1.0f}, tint));
    // The mast is 0.04 wide around u 0.66, so its right side meets the sail's straight edge at
    // 0.68.
    batch.AddSegment(At(s, 0.66f, 0.08f), At(s, 0.66f, 0.58f), s.w * 0.04f,
                     Tinted({0.35f, 0.22f, 0.1f, 1.0f}, tint));
}

void BoostIcon(ScreenBatch& batch, const SDL_FRect& rect, const Rgba& tint) {
    const SDL_FRect s = Square(rect);
    const Rgba bolt = Tinted({1.0f, 0.86f, 0.15f, 1.0f}, tint);
    // The bolt's outline is not convex, so one fan cannot fill it. An upper and a lower triangle
    // form the points, and the quad between v 0.45 and 0.55 joins them.
    batch.AddConvex({At(s, 0.58f, 0.05f), At(s, 0.25f, 0.55f), At(s, 0.48f, 0.55f)}, bolt);
    batch.AddConvex({At(s, 0.48f, 0.45f), At(s, 0.75f, 0.45f), At(s, 0.40f, 0.95f)}, bolt);
    batch.AddQuad(At(s, 0.35f, 0.45f), At(s, 0.75f, 0.45f), At(s, 0.62f, 0.55f),
                  At(s, 0.25f, 0.55f), bolt);
}

void MergeIcon(ScreenBatch& batch, const SDL_FRect& rect, const Rgba& tint) {
    const SDL_FRect s = Square(rect);
    const Rgba small = Tinted({0.98f, 0.56f, 0.12f, 1.0f}, tint);
    // The discs are 0.18 wide and 0.2 apart, which leaves a gap of 0.02 between neighbours. Larger
    // discs would need wider spacing.
    for (float u : {0.15f, 0.35f, 0.55f}) {
        batch.AddDisc(At(s, u, 0.3f), s.w * 0.09f, s.w * 0.09f, small);
    }
    const Rgba arrow = Tinted({1.0f, 1.0f, 1.0f, 1.0f}, tint);
    batch.AddSegment(At(s, 0.35f, 0.45f), At(s, 0.35f, 0.62f), s.w * 0.08f, arrow);
    // The shaft's round end reaches v 0.66. The head spans 0.6 to 0.74 and is wider there, so it
    // swallows that end.
    batch.Add(At(s, 0.22f, 0.6f), At(s, 0.48f, 0.6f), At(s, 0.35f, 0.74f), arrow);
    batch.AddDisc(At(s, 0.72f, 0.7f), s.w * 0.17f, s.w * 0.17f,
                  Tinted({0.98f, 0.84f, 0.16f, 1.0f}, tint));
}

void LockIcon(ScreenBatch& batch, const SDL_FRect& rect, const Rgba& tint) {
    const SDL_FRect s = Square(rect);
    const Rgba steel = Tinted({0.85f, 0.85f, 0.88f, 1.0f}, tint);
    const float w = s.w * 0.08f;
    // The shackle is four segments sharing end points, and their round ends fill the joints at the
    // bends.
    batch.AddSegment(At(s, 0.32f, 0.5f), At(s, 0.32f, 0.28f), w, steel);
    batch.AddSegment(At(s, 0.68f, 0.5f), At(s, 0.68f, 0.28f), w, steel);
    batch.AddSegment(At(s, 0.32f, 0.28f), At(s, 0.5f, 0.15f), w, steel);
    batch.AddSegment(At(s, 0.5f, 0.15f), At(s, 0.68f, 0.28f), w, steel);
    // Drawn last so that the body, starting at v 0.45, hides the shackle's lower ends, which run
    // down past 0.5.
    batch.AddRoundedRect({s.x + s.w * 0.2f, s.y + s.h * 0.45f, s.w * 0.6f, s.h * 0.45f},
                         s.w * 0.08f, Tinted({1.0f, 0.8f, 0.2f, 1.0f}, tint),
                         Tinted({0.8f, 0.55f, 0.1f, 1.0f}, tint));
}

void ReturnIcon(ScreenBatch& batch, const SDL_FRect& rect, const Rgba& tint) {
    Face(batch, rect, {0.20f, 0.56f, 0.95f, 1.0f}, tint);
    // The face fills the whole rectangle, but the arrow uses a centred square: on a 200 by 100
    // button it gets 60 by 60 pixels in the middle.
    const SDL_FRect s = Inset(Square(rect), 0.2f);
    const Rgba arrow = Tinted({1.0f, 1.0f, 1.0f, 1.0f}, tint);
    batch.Add(At(s, 0.05f, 0.5f), At(s, 0.45f, 0.15f), At(s, 0.45f, 0.85f), arrow);
    batch.AddQuad(At(s, 0.4f, 0.36f), At(s, 0.95f, 0.36f), At(s, 0.95f, 0.64f), At(s, 0.4f, 0.64f),
                  arrow);
}

void BadgeIcon(ScreenBatch& batch, const SDL_FRect& rect, const Rgba& tint) {
    const SDL_FRect s = Square(rect);
    const SDL_FPoint centre = At(s, 0.5f, 0.5f);
    std::array<SDL_FPoint, 10> star;
    for (std::size_t i = 0; i < star.size(); ++i) {
        // Starts straight up, as y grows downwards, and turns 36 degrees per point. Even points
        // are tips at half the side and odd ones are notches at 0.3 of it: with a side of 100,
        // point 0 is 50 pixels above the centre and point 1 is 30 pixels away from it.
        const float angle = -1.5707963f + 3.14159265f * static_cast<float>(i) / 5.0f;
        const float r = (i % 2 == 0 ? 0.5f : 0.3f) * s.w;
        star[i] = {centre.x + r * std::cos(angle), centre.y + r * std::sin(angle)};
    }
    const Rgba red = Tinted({0.95f, 0.22f, 0.25f, 1.0f}, tint);
    for (std::size_t i = 0; i < star.size(); ++i) {
        // A star is not convex, so it is fanned from its centre instead of from a rim point. The
        // modulo joins the last point to the first.
        batch.Add(centre, star[i], star[(i + 1) % star.size()], red);
    }
}

// A hand pointing down at what lies below it.
void HandIcon(ScreenBatch& batch, const SDL_FRect& rect, const Rgba& tint) {
    const SDL_FRect s = Square(rect);
    const Rgba skin = Tinted({1.0f, 0.86f, 0.72f, 1.0f}, tint);
    const Rgba edge = Tinted({0.45f, 0.30f, 0.20f, 1.0f}, tint);
    batch.AddRoundedRect({s.x + s.w * 0.25f, s.y + s.h * 0.03f, s.w * 0.55f, s.h * 0.55f},
                         s.w * 0.18f, skin.Scaled(0.92f), skin);
    // The finger starts inside the palm, which ends at v 0.58, so no gap shows. Its radius is half
    // its width, giving a round tip that touches the bottom of the square at u 0.5, the spot the
    // hand points at.
    batch.AddRoundedRect({s.x + s.w * 0.40f, s.y + s.h * 0.40f, s.w * 0.2f, s.h * 0.6f}, s.w * 0.1f,
                         skin, skin);
    batch.AddSegment(At(s, 0.42f, 0.38f), At(s, 0.58f, 0.38f), s.w * 0.02f, edge);
}

// A speaker with sound waves in front of it, or, muted, with a cross.
void SoundIcon(ScreenBatch& batch, const SDL_FRect& rect, const Rgba& tint, bool on) {
    const SDL_FRect s = Square(rect);
    const Rgba white = Tinted({1.0f, 1.0f, 1.0f, 1.0f}, tint);
    batch.AddQuad(At(s, 0.08f, 0.38f), At(s, 0.26f, 0.38f), At(s, 0.26f, 0.62f),
                  At(s, 0.08f, 0.62f), white);
    // The cone shares the edge at u 0.26 with the box before it, so the two read as one shape.
    batch.AddQuad(At(s, 0.26f, 0.38f), At(s, 0.5f, 0.16f), At(s, 0.5f, 0.84f), At(s, 0.26f, 0.62f),
                  white);
    const float width = s.w * 0.07f;
    if (!on) {
        const Rgba cross = Tinted({1.0f, 0.42f, 0.38f, 1.0f}, tint);
        batch.AddSegment(At(s, 0.62f, 0.36f), At(s, 0.9f, 0.64f), width, cross);
        batch.AddSegment(At(s, 0.62f, 0.64f), At(s, 0.9f, 0.36f), width, cross);
        return;
    }
    constexpr int Steps = 6;
    constexpr float Spread = 0.9f;  // radians either side of the middle
    for (float radius : {0.2f, 0.36f}) {
        for (int i = 0; i < Steps; ++i) {
            // Each arc is six straight pieces of 0.3 radians, and a piece ends at the angle where
            // the next begins. Angle 0 points right, away from the speaker. The first piece of the
            // inner arc starts at -0.9, which puts it at about u 0.644, v 0.343.
            const float a0 = -Spread + 2.0f * Spread * static_cast<float>(i) / Steps;
            const float a1 = -Spread + 2.0f * Spread * static_cast<float>(i + 1) / Steps;
            batch.AddSegment(At(s, 0.52f + radius * std::cos(a0), 0.5f + radius * std::sin(a0)),
                             At(s, 0.52f + radius * std::cos(a1), 0.5f + radius * std::sin(a1)),
                             width, white);
        }
    }
}

// A dark glassy panel with a light rim: hints and unknown sprites.
void Panel(ScreenBatch& batch, const SDL_FRect& rect, const Rgba& tint) {
    const float radius = std::min(rect.w, rect.h) * 0.18f;
    // With a shorter side of 10 the rim is 2 but the radius 1.8, so the inner radius below turns
    // negative and is clamped to 0.
    const float rim = std::max(2.0f, std::min(rect.w, rect.h) * 0.03f);
    const float blur = std::min(rect.w, rect.h) * 0.10f;
    batch.AddShadow(rect, radius, blur, blur * 0.4f, Tinted({0.0f, 0.02f, 0.08f, 0.30f}, tint));
    batch.AddRoundedRect(rect, radius, Tinted({0.90f, 0.95f, 1.0f, 0.45f}, tint),
                         Tinted({0.90f, 0.95f, 1.0f, 0.30f}, tint));
    // The dark sheet is laid over the light one and leaves a rim's width of it uncovered. Both are
    // translucent, so the scene behind shows through.
    batch.AddRoundedRect({rect.x + rim, rect.y + rim, rect.w - 2.0f * rim, rect.h - 2.0f * rim},
                         radius - rim, Tinted({0.10f, 0.20f, 0.36f, 0.88f}, tint),
                         Tinted({0.06f, 0.12f, 0.26f, 0.90f}, tint));
}

// A golden ribbon with its ends folded back behind it: the celebration's banner.
void Banner(ScreenBatch& batch, const SDL_FRect& rect, const Rgba& tint) {
    const float tail = rect.h * 0.42f;
    const Rgba fold = Tinted({0.78f, 0.36f, 0.08f, 1.0f}, tint);
    const Rgba end = Tinted({0.95f, 0.55f, 0.12f, 1.0f}, tint);
    for (float side : {-1.0f, 1.0f}) {
        const float edge = side < 0.0f ? rect.x : rect.x + rect.w;
        // The tails stick out past the rectangle, so the banner needs free room at both sides.
        // With a height of 100, `out` lies 42 pixels beyond the edge, `in` 16.8 pixels inside it,
        // and the notch cuts 18.9 pixels back from the tips.
        const float out = edge + side * tail;
        const float in = edge - side * tail * 0.4f;
        const float top = rect.y + rect.h * 0.28f;
        const float bottom = rect.y + rect.h * 0.98f;
        // A swallowtail: two trapezoids meeting at the notch.
        const SDL_FPoint notch{out - side * tail * 0.45f, (top + bottom) * 0.5f};
        batch.AddQuad({in, top}, {out, top}, notch, {in, notch.y}, end);
        batch.AddQuad({in, notch.y}, notch, {out, bottom}, {in, bottom}, end);
        // The fold links the face to the lower part of the tail. At height 100 it starts at 78,
        // just above the face's lower edge at 80, so the face drawn later covers its top corner.
        batch.Add({edge, bottom - rect.h * 0.2f}, {in, bottom}, {edge, bottom}, fold);
    }
    const SDL_FRect face{rect.x, rect.y, rect.w, rect.h * 0.8f};
    const float radius = face.h * 0.22f;
    // The shadow comes after the tails so that it darkens them too, which sets them behind the
    // face.
    batch.AddShadow(face, radius, face.h * 0.25f, face.h * 0.1f,
                    Tinted({0.1f, 0.05f, 0.0f, 0.35f}, tint));
    batch.AddRoundedRect(face, radius, Tinted({1.0f, 0.80f, 0.22f, 1.0f}, tint),
                         Tinted({0.98f, 0.58f, 0.10f, 1.0f}, tint));
    const float rim = face.h * 0.07f;
    // The lower colour has alpha 0, so this highlight fades into the face without an edge.
    batch.AddRoundedRect({face.x + rim, face.y + rim, face.w - 2.0f * rim, face.h * 0.42f},
                         radius - rim, Tinted({1.0f, 0.93f, 0.55f, 0.55f}, tint),
                         Tinted({1.0f, 0.86f, 0.35f, 0.0f}, tint));
}

}  // namespace

void SpriteArt::Fish(ScreenBatch& batch, game::FishType type, const SDL_FRect& rect,
                     const Rgba& tint) {
    const FishColours colours = palette::ForFish(type);
    // The fish uses the middle 60% of the height, and the fractions below refer to that band. It
    // faces right.
    const SDL_FRect s{rect.x, rect.y + rect.h * 0.2f, rect.w, rect.h * 0.6f};
    // The tail goes first because its tip at u 0.22 lies under the body, which begins at 0.17.
    batch.Add(At(s, 0.22f, 0.5f), At(s, 0.02f, 0.12f), At(s, 0.06f, 0.88f),
              Tinted(colours.fin, tint));
    batch.AddDisc(At(s, 0.55f, 0.5f), s.w * 0.38f, s.h * 0.42f, Tinted(colours.body, tint));
    batch.AddDisc(At(s, 0.58f, 0.64f), s.w * 0.3f, s.h * 0.2f, Tinted(colours.belly, tint));
    // The fin's top at v -0.1 leaves the band but not the rectangle: with a height of 100 it lands
    // at 14.
    batch.Add(At(s, 0.45f, 0.1f), At(s, 0.62f, 0.12f), At(s, 0.4f, -0.1f),
              Tinted(colours.fin, tint));
    if (type == game::FishType::Clown) {
        // The stripes stop at v 0.12 and 0.88 to stay within the body, which at u 0.4 spans about
        // 0.114 to 0.886. Longer or more outlying stripes would poke out of it.
        for (float u : {0.4f, 0.62f}) {
            batch.AddQuad(At(s, u, 0.12f), At(s, u + 0.06f, 0.12f), At(s, u + 0.06f, 0.88f),
                          At(s, u, 0.88f), Tinted({1.0f, 1.0f, 1.0f, 1.0f}, tint));
        }
    }
    // Both radii come from the width, so the eye stays round when the fish is stretched. It
    // follows the stripes, and the pupil sits slightly forward on it.
    batch.AddDisc(At(s, 0.78f, 0.4f), s.w * 0.05f, s.w * 0.05f,
                  Tinted({1.0f, 1.0f, 1.0f, 1.0f}, tint));
    batch.AddDisc(At(s, 0.79f, 0.4f), s.w * 0.025f, s.w * 0.025f,
                  Tinted({0.05f, 0.05f, 0.1f, 1.0f}, tint));
}

// These are the names that Draw paints with Face, "return" through ReturnIcon. A new name using
// Face there has to be added here as well.
bool SpriteArt::IsButtonFace(std::string_view sprite) {
    return sprite == "button" || sprite == "button_gray" || sprite == "region" ||
           sprite == "region_no_money" || sprite == "return";
}

// Names are compared exactly. `cornerRadius` matters for the empty name alone; the other sprites
// set their own corners.
void SpriteArt::Draw(ScreenBatch& batch, std::string_view sprite, const SDL_FRect& rect,
                     const Rgba& tint, float cornerRadius) {
    if (sprite.empty()) {
        // Here the tint is the fill colour itself. The radius is a fraction of the shorter side,
        // so 0.5 or more rounds the short ends fully.
        batch.AddRoundedRect(rect, std::min(rect.w, rect.h) * cornerRadius, tint, tint);
    } else if (sprite == "button") {
        Face(batch, rect, {0.22f, 0.60f, 0.96f, 1.0f}, tint);
    } else if (sprite == "button_gray" || sprite == "region_no_money") {
        Face(batch, rect, {0.60f, 0.62f, 0.66f, 1.0f}, tint);
    } else if (sprite == "region") {
        Face(batch, rect, {0.30f, 0.78f, 0.36f, 1.0f}, tint);
    } else if (sprite == "wallet") {
        batch.AddRoundedRect(rect, rect.h * 0.5f, Tinted({0.05f, 0.12f, 0.25f, 0.70f}, tint),
                             Tinted({0.02f, 0.08f, 0.18f, 0.75f}, tint));
        // The coin sits at the left end with equal margins: a wallet 50 high gets a 38 pixel coin,
        // 6 pixels from the left, top and bottom.
        Coin(batch,
             {rect.x + rect.h * 0.12f, rect.y + rect.h * 0.12f, rect.h * 0.76f, rect.h * 0.76f},
             tint);
    } else if (sprite == "return") {
        ReturnIcon(batch, rect, tint);
    } else if (sprite == "badge_new") {
        BadgeIcon(batch, rect, tint);
    } else if (sprite == "lock") {
        LockIcon(batch, rect, tint);
    } else if (sprite == "icon_boat") {
        BoatIcon(batch, rect, tint);
    } else if (sprite == "icon_fish") {
        Fish(batch, game::FishType::Clown, rect, tint);
    } else if (sprite == "icon_boost") {
        BoostIcon(batch, rect, tint);
    } else if (sprite == "icon_merge") {
        MergeIcon(batch, rect, tint);
    } else if (sprite == "highlight") {
        const float radius = std::min(rect.w, rect.h) * ButtonCorner;
        const float rim = std::max(3.0f, std::min(rect.w, rect.h) * 0.05f);
        const Rgba glow = Tinted({1.0f, 0.86f, 0.2f, 0.95f}, tint);
        batch.AddRoundedRect(rect, radius, Tinted({1.0f, 0.95f, 0.6f, 0.22f}, tint),
                             Tinted({1.0f, 0.95f, 0.6f, 0.12f}, tint));
        // The four glowing lines stop short of the corners by the corner radius and are moved in
        // by half their width, so they stay inside the rectangle. At 100 by 100 the rim is 5 and
        // the lines run 2.5 pixels in from the edges.
        const float x0 = rect.x + radius, x1 = rect.x + rect.w - radius;
        const float y0 = rect.y + radius, y1 = rect.y + rect.h - radius;
        batch.AddSegment({x0, rect.y + rim * 0.5f}, {x1, rect.y + rim * 0.5f}, rim, glow);
        batch.AddSegment({x0, rect.y + rect.h - rim * 0.5f}, {x1, rect.y + rect.h - rim * 0.5f},
                         rim, glow);
        batch.AddSegment({rect.x + rim * 0.5f, y0}, {rect.x + rim * 0.5f, y1}, rim, glow);
        batch.AddSegment({rect.x + rect.w - rim * 0.5f, y0}, {rect.x + rect.w - rim * 0.5f, y1},
                         rim, glow);
    } else if (sprite == "hand") {
        HandIcon(batch, rect, tint);
    } else if (sprite == "coin") {
        Coin(batch, rect, tint);
    } else if (sprite == "sound_on" || sprite == "sound_off") {
        SoundIcon(batch, rect, tint, sprite == "sound_on");
    } else if (sprite == "banner") {
        Banner(batch, rect, tint);
    } else {
        // An unknown or misspelt name is not an error: it shows up as a plain panel.
        Panel(batch, rect, tint);
    }
}

}  // namespace shoal::frontend
