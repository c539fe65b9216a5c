/*
 * Collects shapes as triangles with a colour per corner and one depth per triangle, until Draw
 * hands them to SDL together. The shape methods all end in the Add that takes three colours. Draw
 * flattens the triangles into a vertex array and then empties the batch, so shapes must be added
 * again for each drawing.
 */
#include "frontend/TriangleBatch.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace shoal::frontend {

void TriangleBatch::Add(SDL_FPoint a, SDL_FPoint b, SDL_FPoint c, const Rgba& colour, float depth) {
    Add(a, b, c, colour, colour, colour, depth);
}

void TriangleBatch::Add(SDL_FPoint a, SDL_FPoint b, SDL_FPoint c, const Rgba& ca, const Rgba& cb,
                        const Rgba& cc, float depth) {
    // The texture coordinates are zero because Draw passes no texture.
    triangles_.push_back({{{a, ca.ToSdl(), {0.0f, 0.0f}},
                           {b, cb.ToSdl(), {0.0f, 0.0f}},
                           {c, cc.ToSdl(), {0.0f, 0.0f}}},
                          depth});
}

void TriangleBatch::AddConvex(const std::vector<SDL_FPoint>& points, const Rgba& colour,
                              float depth) {
    // Five points give the triangles 0-1-2, 0-2-3 and 0-3-4; fewer than three give none. A hollow
    // outline would be filled beyond its edges.
    for (std::size_t i = 2; i < points.size(); ++i) {
        Add(points[0], points[i - 1], points[i], colour, depth);
    }
}

void TriangleBatch::AddQuad(SDL_FPoint a, SDL_FPoint b, SDL_FPoint c, SDL_FPoint d,
                            const Rgba& colour, float depth) {
    // The corners must go round the shape, since both halves share the diagonal from a to c.
    Add(a, b, c, colour, depth);
    Add(a, c, d, colour, depth);
}

void TriangleBatch::AddSegment(SDL_FPoint a, SDL_FPoint b, float width, const Rgba& colour,
                               float depth) {
    const float dx = b.x - a.x;
    const float dy = b.y - a.y;
    const float length = std::hypot(dx, dy);
    // Points this close give no usable direction, and dividing by a length near zero would spoil
    // the normal.
    if (length < 1e-3f) {
        return;
    }
    // The normal is half the width long. From (0,0) to (10,0) with width 4 it is (0,2), so the
    // strip spans y from -2 to 2.
    const float nx = -dy / length * width * 0.5f;
    const float ny = dx / length * width * 0.5f;
    AddQuad({a.x + nx, a.y + ny}, {b.x + nx, b.y + ny}, {b.x - nx, b.y - ny}, {a.x - nx, a.y - ny},
            colour, depth);
}

void TriangleBatch::AddDisc(SDL_FPoint centre, float radiusX, float radiusY, const Rgba& colour,
                            float depth, int segments) {
    SDL_FPoint previous{centre.x + radiusX, centre.y};
    for (int i = 1; i <= segments; ++i) {
        const float angle =
            2.0f * std::numbers::pi_v<float> * static_cast<float>(i) / static_cast<float>(segments);
        SDL_FPoint next{centre.x + radiusX * std::cos(angle), centre.y + radiusY * std::sin(angle)};
        Add(centre, previous, next, colour, depth);
        previous = next;
    }
}

void TriangleBatch::AddRoundedRect(const SDL_FRect& rect, float radius, const Rgba& top,
                                   const Rgba& bottom, float depth) {
    if (rect.w <= 0.0f || rect.h <= 0.0f) {
        return;
    }
    // Half the shorter side is the limit, or the corner centres would pass each other: a 100 x 40
    // rectangle takes at most 20.
    radius = std::clamp(radius, 0.0f, std::min(rect.w, rect.h) * 0.5f);
    constexpr int arcSteps = 6;
    // Corner centres, going round clockwise on screen from the top-left corner.
    const SDL_FPoint centres[4] = {{rect.x + radius, rect.y + radius},
                                   {rect.x + rect.w - radius, rect.y + radius},
                                   {rect.x + rect.w - radius, rect.y + rect.h - radius},
                                   {rect.x + radius, rect.y + rect.h - radius}};
    std::vector<SDL_FPoint> outline;
    outline.reserve(4 * (arcSteps + 1));
    for (int corner = 0; corner < 4; ++corner) {
        // With y down, an angle of pi points left and 1.5 pi points up, so the first arc runs from
        // the left edge to the top. The straight edges are the gaps between one arc's last point
        // and the next one's first.
        const float start = std::numbers::pi_v<float> * (1.0f + 0.5f * static_cast<float>(corner));
        for (int step = 0; step <= arcSteps; ++step) {
            const float angle = start + 0.5f * std::numbers::pi_v<float> *
                                            static_cast<float>(step) / static_cast<float>(arcSteps);
            outline.push_back({centres[corner].x + radius * std::cos(angle),
                               centres[corner].y + radius * std::sin(angle)});
        }
    }
    // The share runs from 0 at the top edge to 1 at the bottom; the check above rules out a zero
    // height.
    auto shade = [&](SDL_FPoint point) { return top.Mixed(bottom, (point.y - rect.y) / rect.h); };
    const SDL_FPoint middle{rect.x + rect.w * 0.5f, rect.y + rect.h * 0.5f};
    const Rgba middleShade = shade(middle);
    for (std::size_t i = 0; i < outline.size(); ++i) {
        const SDL_FPoint a = outline[i];
        // The remainder joins the last point to the first and closes the outline.
        const SDL_FPoint b = outline[(i + 1) % outline.size()];
        Add(middle, a, b, middleShade, shade(a), shade(b), depth);
    }
}

void TriangleBatch::Draw(SDL_Renderer& renderer, bool sortByDepth) {
    if (triangles_.empty()) {
        return;
    }
    if (sortByDepth) {
        // A larger depth is farther away and goes first. The stable sort keeps shapes of equal
        // depth in the order they were added.
        std::stable_sort(triangles_.begin(), triangles_.end(),
                         [](const Triangle& a, const Triangle& b) { return a.depth > b.depth; });
    }
    scratch_.clear();
    scratch_.reserve(triangles_.size() * 3);
    for (const Triangle& triangle : triangles_) {
        scratch_.insert(scratch_.end(), std::begin(triangle.vertices), std::end(triangle.vertices));
    }
    // Without a texture, SDL blends geometry by the renderer's draw mode, so translucent colours
    // depend on this.
    SDL_SetRenderDrawBlendMode(&renderer, SDL_BLENDMODE_BLEND);
    SDL_RenderGeometry(&renderer, nullptr, scratch_.data(), static_cast<int>(scratch_.size()),
                       nullptr, 0);
    triangles_.clear();
}

}  // namespace shoal::frontend
