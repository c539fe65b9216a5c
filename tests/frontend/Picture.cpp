/*
 * Loads an image file and counts the pixels of a rectangle that pass a test. The constructor
 * converts to four-byte RGBA, which is what lets At read the bytes directly.
 */
#include "Picture.h"

#include <SDL_image.h>

#include <algorithm>

namespace shoal::frontend::testing {

Picture::Picture(const std::filesystem::path& file) {
    if (SDL_Surface* loaded = IMG_Load(file.c_str())) {
        surface_.reset(SDL_ConvertSurfaceFormat(loaded, SDL_PIXELFORMAT_RGBA32, 0));
        SDL_FreeSurface(loaded);
    }
}

SDL_Color Picture::At(int x, int y) const {
    // Rows are pitch bytes apart, which may be more than width * 4. Coordinates are not checked,
    // and the picture must be loaded.
    const auto* row = static_cast<const Uint8*>(surface_->pixels) + y * surface_->pitch;
    const Uint8* pixel = row + x * 4;
    return {pixel[0], pixel[1], pixel[2], pixel[3]};
}

int Picture::Count(SDL_Rect area, const std::function<bool(SDL_Color)>& test) const {
    const int x0 = std::max(0, area.x);
    const int y0 = std::max(0, area.y);
    const int x1 = std::min(width(), area.x + area.w);
    const int y1 = std::min(height(), area.y + area.h);
    int count = 0;
    for (int y = y0; y < y1; ++y) {
        for (int x = x0; x < x1; ++x) {
            count += test(At(x, y)) ? 1 : 0;
        }
    }
    return count;
}

double Picture::Fraction(SDL_Rect area, const std::function<bool(SDL_Color)>& test) const {
    // Clipped as in Count, so the share is of visible pixels; an area wholly outside gives 0
    // instead of a division by zero.
    const int w = std::min(width(), area.x + area.w) - std::max(0, area.x);
    const int h = std::min(height(), area.y + area.h) - std::max(0, area.y);
    if (w <= 0 || h <= 0) {
        return 0.0;
    }
    return static_cast<double>(Count(area, test)) / (static_cast<double>(w) * h);
}

bool IsWater(SDL_Color pixel) {
    // The last condition matters for red from 61 to 69: red 65 needs blue above 125.
    return pixel.r < 70 && pixel.b > 120 && pixel.b > pixel.r + 60;
}

bool IsTextColour(SDL_Color pixel) {
    return pixel.r > 225 && pixel.g > 225 && pixel.b > 225;
}

}  // namespace shoal::frontend::testing
