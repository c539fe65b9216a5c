#include "frontend/FrameRenderer.h"

#include "engine/camera/Camera.h"
#include "engine/core/Runtime.h"

namespace shoal::frontend {

FrameRenderer::FrameRenderer(SDL_Renderer& renderer, const std::filesystem::path& font)
    : renderer_(renderer), text_(renderer, font), world_(renderer, text_), ui_(renderer, text_) {}

void FrameRenderer::Render(engine::Runtime& runtime, int width, int height) {
    const SDL_Color clear = palette::WaterFar.ToSdl();
    SDL_SetRenderDrawColor(&renderer_, clear.r, clear.g, clear.b, 255);
    SDL_RenderClear(&renderer_);
    if (engine::Camera* camera = engine::Camera::Main()) {
        world_.Draw(runtime, *camera, width, height);
    }
    ui_.Draw(runtime, width, height);
    text_.EndFrame();
}

}  // namespace shoal::frontend
