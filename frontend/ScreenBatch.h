#pragma once

#include <SDL.h>

#include <initializer_list>
#include <span>
#include <vector>

#include "frontend/DrawList.h"
#include "frontend/Palette.h"

namespace shoal::frontend {

// Screen shapes in pixels (origin top-left), appended in drawing order to a frame's list:
// later shapes cover earlier ones.
class ScreenBatch {
  public:
    explicit ScreenBatch(std::vector<ScreenVertex>& vertices) : vertices_(vertices) {}

    void Add(SDL_FPoint a, SDL_FPoint b, SDL_FPoint c, const Rgba& colour);
    void Add(SDL_FPoint a, SDL_FPoint b, SDL_FPoint c, const Rgba& ca, const Rgba& cb,
             const Rgba& cc);
    // A convex polygon as a fan from its first point.
    void AddConvex(std::span<const SDL_FPoint> points, const Rgba& colour);
    void AddConvex(std::initializer_list<SDL_FPoint> points, const Rgba& colour) {
        AddConvex(std::span<const SDL_FPoint>(points.begin(), points.size()), colour);
    }
    void AddQuad(SDL_FPoint a, SDL_FPoint b, SDL_FPoint c, SDL_FPoint d, const Rgba& colour);
    // A segment `width` pixels wide with round ends.
    void AddSegment(SDL_FPoint a, SDL_FPoint b, float width, const Rgba& colour);
    void AddDisc(SDL_FPoint centre, float radiusX, float radiusY, const Rgba& colour);
    // A rectangle with rounded corners, shaded from `top` to `bottom`, its edge smoothed over
    // `feather` pixels.
    void AddRoundedRect(const SDL_FRect& rect, float radius, const Rgba& top, const Rgba& bottom,
                        float feather = 1.2f);
    // A soft shadow under a rounded rectangle, `blur` pixels wide, moved down by `drop`.
    void AddShadow(const SDL_FRect& rect, float radius, float blur, float drop, const Rgba& colour);
    // A rectangle of the atlas (uv from its top-left to its bottom-right) tinted by `colour`.
    void AddImage(const SDL_FRect& rect, glm::vec2 uvMin, glm::vec2 uvMax, const Rgba& colour);

    std::size_t size() const { return vertices_.size(); }

  private:
    void Corner(SDL_FPoint at, const Rgba& colour, glm::vec2 uv = AtlasWhite,
                glm::vec2 local = {0.0f, 0.0f}, glm::vec4 shape = {0.0f, 0.0f, 0.0f, 0.0f});

    std::vector<ScreenVertex>& vertices_;
};

}  // namespace shoal::frontend
