/*
 * Fits overlay canvases to the screen and works out how canvases nest. OnEnabled registers the
 * canvas with UiSystem and places it at once; OnDisabled takes it out. RefreshPlacement acts only
 * on a root canvas in overlay mode: it sizes the rectangle in scaled units and realigns the
 * elements below when size or scale has changed.
 */
#include "engine/ui/Canvas.h"

#include <vector>

#include "engine/camera/Screen.h"
#include "engine/core/GameObject.h"
#include "engine/core/Runtime.h"
#include "engine/core/Transform.h"
#include "engine/ui/CanvasScaler.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiSystem.h"

namespace shoal::engine {
namespace {

// Starts at the parent so that a canvas does not find itself.
Canvas* CanvasAbove(const GameObject& object) {
    Transform* parent = object.transform().parent();
    return parent != nullptr ? parent->gameObject().GetComponentInParent<Canvas>() : nullptr;
}

// Children are pushed only after their parent has been realigned, so a parent always comes before
// its descendants. The root is left out, as its caller has just placed it.
void RealignTree(Transform& root) {
    std::vector<Transform*> pending(root.children().begin(), root.children().end());
    while (!pending.empty()) {
        Transform* current = pending.back();
        pending.pop_back();
        if (auto* rect = current->gameObject().GetComponent<RectTransform>()) {
            rect->Realign();
        }
        pending.insert(pending.end(), current->children().begin(), current->children().end());
    }
}

}  // namespace

CanvasScaler* Canvas::scaler() const {
    return gameObject().GetComponent<CanvasScaler>();
}

float Canvas::scaleFactor() const {
    if (renderMode != RenderMode::ScreenSpaceOverlay) {
        return 1.0f;
    }
    CanvasScaler* canvasScaler = scaler();
    if (canvasScaler == nullptr) {
        return 1.0f;
    }
    const ScreenState& screen = runtime().Facility<ScreenState>();
    float factor = canvasScaler->ScaleFactorFor(static_cast<float>(screen.width),
                                                static_cast<float>(screen.height));
    // RefreshPlacement divides by this, so a zero or negative factor falls back to 1.
    return factor > 0.0f ? factor : 1.0f;
}

bool Canvas::isRootCanvas() const {
    return CanvasAbove(gameObject()) == nullptr;
}

Canvas& Canvas::rootCanvas() {
    Canvas* root = this;
    while (Canvas* above = CanvasAbove(root->gameObject())) {
        root = above;
    }
    return *root;
}

void Canvas::RefreshPlacement() {
    if (renderMode != RenderMode::ScreenSpaceOverlay || !isRootCanvas()) {
        return;
    }
    auto* rect = gameObject().GetComponent<RectTransform>();
    if (rect == nullptr) {
        rect = &gameObject().AddComponent<RectTransform>();
    }
    const ScreenState& screen = runtime().Facility<ScreenState>();
    float factor = scaleFactor();
    // A 1920 x 1080 screen with factor 1.5 gives a size of 1280 x 720, centred at (960, 540) and
    // scaled up by 1.5 to fill the screen.
    Vector2 size(static_cast<float>(screen.width) / factor,
                 static_cast<float>(screen.height) / factor);
    Transform& self = transform();
    // Compared before the new values are written, or a change could not be seen.
    bool resized = rect->sizeDelta != size || self.localScale() != Vector3(factor);
    rect->pivot = Vector2(0.5f);
    rect->sizeDelta = size;
    self.SetPositionAndRotation(Vector3(static_cast<float>(screen.width) * 0.5f,
                                        static_cast<float>(screen.height) * 0.5f, 0.0f),
                                math::Identity());
    self.SetLocalScale(Vector3(factor));
    if (resized) {
        RealignTree(self);
    }
}

void Canvas::OnEnabled() {
    runtime().Facility<UiSystem>().Add(*this);
    RefreshPlacement();
}

void Canvas::OnDisabled() {
    runtime().Facility<UiSystem>().Remove(*this);
}

}  // namespace shoal::engine
