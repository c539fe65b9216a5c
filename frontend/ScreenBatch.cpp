/*
 * Turns flat shapes into triangles at the end of the vertex list given to the constructor. Each
 * shape ends in calls to Corner, three per triangle, so what was appended earlier stays untouched
 * and call order is paint order. Plain triangles, fans and images leave the local position and
 * shape at zero. Capsules and rounded rectangles instead send an oversized quad whose vertices
 * carry their offset from the shape's middle and its half extents, corner radius and edge
 * softness.
 */
#include "frontend/ScreenBatch.h"

#include <algorithm>
#include <array>
#include <cmath>

namespace shoal::frontend {
namespace {

glm::vec4 Vec(const Rgba& colour) {
    return {colour.r, colour.g, colour.b, colour.a};
}

}  // namespace

void ScreenBatch::Corner(SDL_FPoint at, const Rgba& colour, glm::vec2 uv, glm::vec2 local,
                         glm::vec4 shape) {
    vertices_.push_back({{at.x, at.y}, uv, Vec(colour), local, shape});
}

void ScreenBatch::Add(SDL_FPoint a, SDL_FPoint b, SDL_FPoint c, const Rgba& colour) {
    Add(a, b, c, colour, colour, colour);
}

void ScreenBatch::Add(SDL_FPoint a, SDL_FPoint b, SDL_FPoint c, const Rgba& ca, const Rgba& cb,
                      const Rgba& cc) {
    Corner(a, ca);
    Corner(b, cb);
    Corner(c, cc);
}

// Five points give three triangles, all sharing the first point. Fewer than three points add
// nothing.
void ScreenBatch::AddConvex(std::span<const SDL_FPoint> points, const Rgba& colour) {
    for (std::size_t i = 2; i < points.size(); ++i) {
        Add(points[0], points[i - 1], points[i], colour);
    }
}

void ScreenBatch::AddQuad(SDL_FPoint a, SDL_FPoint b, SDL_FPoint c, SDL_FPoint d,
                          const Rgba& colour) {
    Add(a, b, c, colour);
    Add(a, c, d, colour);
}

void ScreenBatch::AddSegment(SDL_FPoint a, SDL_FPoint b, float width, const Rgba& colour) {
    const float dx = b.x - a.x;
    const float dy = b.y - a.y;
    const float length = std::hypot(dx, dy);
    // The direction below divides by the length, so a segment with almost coincident ends is
    // dropped, not drawn as a dot.
    if (length < 1e-3f || width <= 0.0f) {
        return;
    }
    // A capsule: a rounded rectangle along the segment, its corners as round as it is wide.
    const float half = width * 0.5f;
    const glm::vec2 along{dx / length, dy / length};
    const glm::vec2 across{-along.y, along.x};
    const glm::vec2 middle{(a.x + b.x) * 0.5f, (a.y + b.y) * 0.5f};
    // The round ends lie beyond a and b. With length 10 and width 4, half is 2 and halfLength 7,
    // and the padded quad runs from -8 to 8 along the segment and -3 to 3 across it.
    const float halfLength = length * 0.5f + half;
    const glm::vec4 shape{halfLength, half, half, 1.0f};
    const float pad = 1.0f;
    auto at = [&](float u, float v) {
        const glm::vec2 local{u * (halfLength + pad), v * (half + pad)};
        const glm::vec2 p = middle + along * local.x + across * local.y;
        Corner({p.x, p.y}, colour, AtlasWhite, local, shape);
    };
    at(-1, -1), at(1, -1), at(1, 1);
    at(-1, -1), at(1, 1), at(-1, 1);
}

void ScreenBatch::AddDisc(SDL_FPoint centre, float radiusX, float radiusY, const Rgba& colour) {
    if (radiusX <= 0.0f || radiusY <= 0.0f) {
        return;
    }
    // Radii within half a pixel of each other count as a circle and go through AddRoundedRect with
    // the smaller one as corner radius.
    if (std::abs(radiusX - radiusY) > 0.5f) {
        // An ellipse as a fan; multisampling smooths its rim.
        constexpr int segments = 40;
        std::array<SDL_FPoint, segments> rim;
        for (int i = 0; i < segments; ++i) {
            const float angle = 6.2831853f * static_cast<float>(i) / segments;
            rim[static_cast<std::size_t>(i)] = {centre.x + radiusX * std::cos(angle),
                                                centre.y + radiusY * std::sin(angle)};
        }
        AddConvex(rim, colour);
        return;
    }
    AddRoundedRect({centre.x - radiusX, centre.y - radiusY, radiusX * 2.0f, radiusY * 2.0f},
                   std::min(radiusX, radiusY), colour, colour);
}

void ScreenBatch::AddRoundedRect(const SDL_FRect& rect, float radius, const Rgba& top,
                                 const Rgba& bottom, float feather) {
    if (rect.w <= 0.0f || rect.h <= 0.0f) {
        return;
    }
    const glm::vec2 half{rect.w * 0.5f, rect.h * 0.5f};
    // Callers may pass too large or negative a radius: a 40 by 20 rectangle caps it at 10, and a
    // rim wider than the corner gives 0. The size check above keeps the clamp's upper limit
    // positive.
    radius = std::clamp(radius, 0.0f, std::min(half.x, half.y));
    feather = std::max(feather, 0.5f);
    const glm::vec4 shape{half.x, half.y, radius, feather};
    // The quad reaches past the rectangle by the soft edge, so the fade is not cut off.
    const float pad = feather;
    const SDL_FRect quad{rect.x - pad, rect.y - pad, rect.w + 2.0f * pad, rect.h + 2.0f * pad};
    // The padded rows lie outside the rectangle, where the fraction would fall below 0 or pass 1.
    // Clamping gives them the plain top and bottom colours.
    auto shade = [&](float y) {
        return top.Mixed(bottom, std::clamp((y - rect.y) / rect.h, 0.0f, 1.0f));
    };
    auto at = [&](float x, float y) {
        const glm::vec2 local{x - (rect.x + half.x), y - (rect.y + half.y)};
        Corner({x, y}, shade(y), AtlasWhite, local, shape);
    };
    const float x0 = quad.x, x1 = quad.x + quad.w, y0 = quad.y, y1 = quad.y + quad.h;
    at(x0, y0), at(x1, y0), at(x1, y1);
    at(x0, y0), at(x1, y1), at(x0, y1);
}

// The blur serves as the feather, and half of it widens the corners: radius 10 with blur 8 asks
// for 14.
void ScreenBatch::AddShadow(const SDL_FRect& rect, float radius, float blur, float drop,
                            const Rgba& colour) {
    const SDL_FRect under{rect.x, rect.y + drop, rect.w, rect.h};
    AddRoundedRect(under, radius + blur * 0.5f, colour, colour, blur);
}

void ScreenBatch::AddImage(const SDL_FRect& rect, glm::vec2 uvMin, glm::vec2 uvMax,
                           const Rgba& colour) {
    const float x0 = rect.x, x1 = rect.x + rect.w, y0 = rect.y, y1 = rect.y + rect.h;
    Corner({x0, y0}, colour, {uvMin.x, uvMin.y});
    Corner({x1, y0}, colour, {uvMax.x, uvMin.y});
    Corner({x1, y1}, colour, {uvMax.x, uvMax.y});
    Corner({x0, y0}, colour, {uvMin.x, uvMin.y});
    Corner({x1, y1}, colour, {uvMax.x, uvMax.y});
    Corner({x0, y1}, colour, {uvMin.x, uvMax.y});
}

}  // namespace shoal::frontend
