#pragma once

#include "engine/core/Component.h"

namespace shoal::engine {

class Camera;
class CanvasScaler;
class RectTransform;

enum class RenderMode { ScreenSpaceOverlay, WorldSpace };

// The root of a tree of UI elements. A screen-space overlay canvas spans the screen: it puts
// itself at the screen's centre with its scaler's scale factor, so world x and y of its
// elements are screen pixels (origin bottom-left). A world-space canvas stays where its
// transform puts it; its elements are hit through `worldCamera` (or the main camera).
// Canvases with a higher sortingOrder are on top; overlays are on top of world canvases.
// Set renderMode before the canvas is enabled (during a scene build, or on an inactive object):
// an overlay moves its transform onto the screen as soon as it is enabled.
class Canvas : public Component {
    SHOAL_COMPONENT(Canvas)
  public:
    RenderMode renderMode = RenderMode::ScreenSpaceOverlay;
    int sortingOrder = 0;
    Camera* worldCamera = nullptr;

    float scaleFactor() const;
    CanvasScaler* scaler() const;
    bool isRootCanvas() const;
    // The canvas at the top of this one's tree.
    Canvas& rootCanvas();
    // Re-places an overlay root on the screen (size and scale); the UI system does it every frame
    // and before every UI query, the scaler when its settings change through its setters.
    void RefreshPlacement();

  protected:
    void OnEnabled() override;
    void OnDisabled() override;
};

}  // namespace shoal::engine
