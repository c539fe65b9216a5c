/*
 * Composes a frame into one reused draw list on the CPU, then hands that list and the glyph atlas
 * to the GPU renderer, so Draw shows whatever the last Compose left.
 */
#include "frontend/FrameRenderer.h"

#include "engine/camera/Camera.h"
#include "engine/core/Runtime.h"
#include "frontend/ScreenBatch.h"

namespace shoal::frontend {

FrameRenderer::FrameRenderer(const std::optional<std::filesystem::path>& font)
    : atlas_(font), text_(atlas_), world_(text_), ui_(text_) {}

const DrawList& FrameRenderer::Compose(engine::Runtime& runtime, const Viewport& viewport) {
    list_.Clear();
    atlas_.BeginFrame();
    ScreenBatch screen(list_.screen);
    // Without a main camera the cleared view stays invisible and only the UI is gathered. The
    // world's texts enter the batch first, so the UI covers them.
    if (engine::Camera* camera = engine::Camera::Main()) {
        world_.Draw(runtime, *camera, viewport.screenWidth, viewport.screenHeight, list_, screen);
    }
    ui_.Draw(runtime, viewport.screenHeight, screen);
    return list_;
}

void FrameRenderer::Render(engine::Runtime& runtime, const Viewport& viewport, unsigned target) {
    Compose(runtime, viewport);
    Draw(viewport, target);
}

void FrameRenderer::Draw(const Viewport& viewport, unsigned target) {
    gpu_.Render(
        list_, atlas_, viewport.pictureWidth, viewport.outputHeight,
        {static_cast<float>(viewport.screenWidth), static_cast<float>(viewport.screenHeight)},
        target, viewport.left);
}

}  // namespace shoal::frontend
