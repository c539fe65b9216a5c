/*
 * Gives the tween system a test that accepts objects under a canvas whose root canvas is a screen
 * overlay; nested canvases go by their root's mode, and objects outside canvases do not count.
 */
#include "frontend/UiAnimation.h"

#include "engine/core/Runtime.h"
#include "engine/tween/TweenSystem.h"
#include "engine/ui/Canvas.h"

namespace shoal::frontend {

bool UiAnimates(engine::Runtime& runtime) {
    return runtime.Facility<engine::TweenSystem>().AnyActiveOn(
        [&runtime](const engine::GameObject& object) {
            auto* canvas = runtime.ComponentInParent<engine::Canvas>(object);
            return canvas != nullptr &&
                   canvas->rootCanvas().renderMode == engine::RenderMode::ScreenSpaceOverlay;
        });
}

}  // namespace shoal::frontend
