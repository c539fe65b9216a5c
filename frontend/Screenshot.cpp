#include "frontend/Screenshot.h"

#include <SDL_image.h>

#include <memory>
#include <stdexcept>

#include "frontend/FrameRenderer.h"

namespace shoal::frontend {
namespace {

struct SurfaceDeleter {
    void operator()(SDL_Surface* surface) const { SDL_FreeSurface(surface); }
};
struct RendererDeleter {
    void operator()(SDL_Renderer* renderer) const { SDL_DestroyRenderer(renderer); }
};
using SurfaceHandle = std::unique_ptr<SDL_Surface, SurfaceDeleter>;

std::optional<std::string> WritePng(SDL_Surface& surface, const std::filesystem::path& file) {
    if (IMG_SavePNG(&surface, file.c_str()) != 0) {
        return "cannot write " + file.string() + ": " + IMG_GetError();
    }
    return std::nullopt;
}

}  // namespace

std::optional<std::string> SaveRendererPng(SDL_Renderer& renderer, int width, int height,
                                           const std::filesystem::path& file) {
    SurfaceHandle surface(
        SDL_CreateRGBSurfaceWithFormat(0, width, height, 32, SDL_PIXELFORMAT_RGBA32));
    if (!surface) {
        return std::string("cannot make a picture: ") + SDL_GetError();
    }
    if (SDL_RenderReadPixels(&renderer, nullptr, SDL_PIXELFORMAT_RGBA32, surface->pixels,
                             surface->pitch) != 0) {
        return std::string("cannot read the window: ") + SDL_GetError();
    }
    return WritePng(*surface, file);
}

std::optional<std::string> SaveOffscreenPng(engine::Runtime& runtime, int width, int height,
                                            const Viewport& viewport,
                                            const std::filesystem::path& font,
                                            const std::filesystem::path& file) {
    SurfaceHandle surface(
        SDL_CreateRGBSurfaceWithFormat(0, width, height, 32, SDL_PIXELFORMAT_RGBA32));
    if (!surface) {
        return std::string("cannot make a picture: ") + SDL_GetError();
    }
    std::unique_ptr<SDL_Renderer, RendererDeleter> renderer(
        SDL_CreateSoftwareRenderer(surface.get()));
    if (!renderer) {
        return std::string("cannot draw on a picture: ") + SDL_GetError();
    }
    try {
        FrameRenderer frame(*renderer, font);
        frame.Render(runtime, viewport);
    } catch (const std::runtime_error& error) {
        return std::string(error.what());
    }
    SDL_RenderFlush(renderer.get());
    return WritePng(*surface, file);
}

}  // namespace shoal::frontend
