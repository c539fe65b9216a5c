#pragma once

#include <SDL.h>

#include <vector>

#include "frontend/Palette.h"

namespace shoal::frontend {

// Flat-shaded triangles in window pixels, drawn in one geometry call. Each triangle may carry a
// depth; sorted batches draw far ones first, so nearer shapes cover them.
class TriangleBatch {
  public:
    void Add(SDL_FPoint a, SDL_FPoint b, SDL_FPoint c, const Rgba& colour, float depth = 0.0f);
    void Add(SDL_FPoint a, SDL_FPoint b, SDL_FPoint c, const Rgba& ca, const Rgba& cb,
             const Rgba& cc, float depth = 0.0f);
    // A convex polygon as a fan from its first point.
    void AddConvex(const std::vector<SDL_FPoint>& points, const Rgba& colour, float depth = 0.0f);
    void AddQuad(SDL_FPoint a, SDL_FPoint b, SDL_FPoint c, SDL_FPoint d, const Rgba& colour,
                 float depth = 0.0f);
    // A segment `width` pixels wide.
    void AddSegment(SDL_FPoint a, SDL_FPoint b, float width, const Rgba& colour,
                    float depth = 0.0f);
    void AddDisc(SDL_FPoint centre, float radiusX, float radiusY, const Rgba& colour,
                 float depth = 0.0f, int segments = 20);

    // A rectangle with rounded corners, shaded from `top` to `bottom`.
    void AddRoundedRect(const SDL_FRect& rect, float radius, const Rgba& top, const Rgba& bottom,
                        float depth = 0.0f);

    bool empty() const { return triangles_.empty(); }
    std::size_t size() const { return triangles_.size(); }
    // Draws in the order added, or far to near, and empties the batch.
    void Draw(SDL_Renderer& renderer, bool sortByDepth = false);

  private:
    struct Triangle {
        SDL_Vertex vertices[3];
        float depth;
    };
    std::vector<Triangle> triangles_;
    std::vector<SDL_Vertex> scratch_;
};

}  // namespace shoal::frontend
