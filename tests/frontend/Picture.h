#pragma once

#include <SDL.h>

#include <filesystem>
#include <functional>
#include <memory>

namespace shoal::frontend::testing {

// A PNG read back as RGBA pixels, with the questions the picture tests ask of a region of it.
class Picture {
  public:
    // An empty picture when the file cannot be read.
    explicit Picture(const std::filesystem::path& file);

    bool IsLoaded() const { return surface_ != nullptr; }
    int width() const { return surface_ ? surface_->w : 0; }
    int height() const { return surface_ ? surface_->h : 0; }
    SDL_Color At(int x, int y) const;

    // Share of the pixels of `area` (clipped to the picture) for which `test` holds.
    double Fraction(SDL_Rect area, const std::function<bool(SDL_Color)>& test) const;
    int Count(SDL_Rect area, const std::function<bool(SDL_Color)>& test) const;

  private:
    struct Deleter {
        void operator()(SDL_Surface* surface) const { SDL_FreeSurface(surface); }
    };
    std::unique_ptr<SDL_Surface, Deleter> surface_;
};

// Water of the lake: blue-green, without the red of the sky.
bool IsWater(SDL_Color pixel);
// The body of a UI text: near white.
bool IsTextColour(SDL_Color pixel);

}  // namespace shoal::frontend::testing
