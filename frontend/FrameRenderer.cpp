#include "frontend/FrameRenderer.h"

#include "engine/camera/Camera.h"
#include "engine/core/Runtime.h"

namespace shoal::frontend {

FrameRenderer::FrameRenderer(SDL_Renderer& renderer,
                             const std::optional<std::filesystem::path>& font)
    : renderer_(renderer), text_(renderer, font), world_(renderer, text_), ui_(renderer, text_) {}

void FrameRenderer::Render(engine::Runtime& runtime, const Viewport& viewport) {
    SDL_RenderSetScale(&renderer_, 1.0f, 1.0f);
    const SDL_Color clear = palette::WaterFar.ToSdl();
    SDL_SetRenderDrawColor(&renderer_, clear.r, clear.g, clear.b, 255);
    SDL_RenderClear(&renderer_);
    SDL_RenderSetScale(&renderer_, viewport.scale, viewport.scale);
    if (engine::Camera* camera = engine::Camera::Main()) {
        world_.Draw(runtime, *camera, viewport.screenWidth, viewport.screenHeight);
    }
    ui_.Draw(runtime, viewport.screenHeight);
    text_.EndFrame();
}

}  // namespace shoal::frontend
