/*
 * Draws one frame of the runtime into a picture target without a window, reads it back and saves
 * it as a PNG. Failures SDL reports while saving, and runtime errors thrown on the way, come back
 * as text.
 */
#include "frontend/Screenshot.h"

#include <SDL.h>
#include <SDL_image.h>

#include <memory>
#include <stdexcept>

#include "frontend/FrameRenderer.h"
#include "frontend/gl/OffscreenContext.h"

namespace shoal::frontend {

// The rows must be packed without gaps, since the pitch is width * 4, so `pixels` needs at least
// width * height * 4 bytes. Freeing the surface leaves them alone.
std::optional<std::string> SavePixelsPng(const std::vector<std::uint8_t>& pixels, int width,
                                         int height, const std::filesystem::path& file) {
    struct Deleter {
        void operator()(SDL_Surface* surface) const { SDL_FreeSurface(surface); }
    };
    // SDL only reads the pixels: the surface borrows them.
    std::unique_ptr<SDL_Surface, Deleter> surface(
        SDL_CreateRGBSurfaceWithFormatFrom(const_cast<std::uint8_t*>(pixels.data()), width, height,
                                           32, width * 4, SDL_PIXELFORMAT_RGBA32));
    if (!surface) {
        return std::string("cannot make a picture: ") + SDL_GetError();
    }
    if (IMG_SavePNG(surface.get(), file.c_str()) != 0) {
        return "cannot write " + file.string() + ": " + IMG_GetError();
    }
    return std::nullopt;
}

std::optional<std::string> SaveOffscreenPng(engine::Runtime& runtime, int width, int height,
                                            const Viewport& viewport,
                                            const std::filesystem::path& font,
                                            const std::filesystem::path& file) {
    try {
        // The context is declared before the renderer so that it exists first and is destroyed
        // last.
        gl::OffscreenContext context;
        FrameRenderer frame(font);
        const unsigned target = frame.gpu().PictureTarget(width, height);
        frame.Render(runtime, viewport, target);
        // The temporary pixel vector lives until SavePixelsPng returns, which outlasts the surface
        // borrowing it.
        return SavePixelsPng(frame.gpu().ReadPixels(target, width, height), width, height, file);
    } catch (const std::runtime_error& error) {
        return std::string(error.what());
    }
}

}  // namespace shoal::frontend
