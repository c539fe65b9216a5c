#pragma once

#include <vector>

#include "engine/core/Math.h"
#include "engine/core/Runtime.h"

namespace shoal::engine {

class Canvas;
class GameObject;
class Graphic;
class Transform;

// One UI element under a screen point.
struct UiRaycastResult {
    GameObject* gameObject = nullptr;
    Graphic* graphic = nullptr;
    int layer = 0;
    int sortingOrder = 0;   // of the element's root canvas
    int depth = 0;          // draw order within its canvas: later is on top
    float distance = 0.0f;  // from the camera, for world-space canvases; 0 on an overlay
};

// The UI elements of one runtime: hit queries, tap delivery, canvas placement. A pointer press
// and release over the same tap receiver (see IPointerClickHandler) is a tap; the system
// delivers it after the frame's own step.
class UiSystem : public RuntimeFacility, public IRuntimeSystem {
  public:
    explicit UiSystem(Runtime& runtime);

    // Every element under the point, topmost first: overlay canvases above world-space ones,
    // then higher sortingOrder, then later in draw order (depth first through the hierarchy,
    // children after parents); on world-space canvases nearer first. Elements under a group
    // that does not block raycasts are left out. The second form reuses `results`.
    std::vector<UiRaycastResult> RaycastAll(Vector2 screenPoint);
    void RaycastAll(Vector2 screenPoint, std::vector<UiRaycastResult>& results);
    // Delivers a tap at the point; returns the object whose handlers heard it, or none.
    GameObject* Tap(Vector2 screenPoint);
    // The object that a tap at the point would reach, or none.
    GameObject* TapReceiverAt(Vector2 screenPoint);
    // Calls every live click handler on the object.
    static void DeliverClick(GameObject& object);
    static bool HasClickHandler(const GameObject& object);

    void RefreshCanvases();
    void Add(Graphic& graphic);
    void Remove(Graphic& graphic);
    void Add(Canvas& canvas);
    void Remove(Canvas& canvas);

    void AfterFrame() override;
    void AfterLateFrame() override;

  private:
    bool Hit(Graphic& graphic, Vector2 screenPoint, UiRaycastResult& result);
    void SortTopmostFirst(std::vector<UiRaycastResult>& results);

    Runtime& runtime_;
    std::vector<Graphic*> graphics_;
    std::vector<Canvas*> canvases_;
    std::vector<UiRaycastResult> scratch_;
    std::vector<Transform*> walk_;
};

// Game-facing UI queries of the current runtime.
class UiEvents {
  public:
    static std::vector<UiRaycastResult> RaycastAll(Vector2 screenPoint);
    static GameObject* Tap(Vector2 screenPoint);
    static UiSystem& System();
};

}  // namespace shoal::engine
