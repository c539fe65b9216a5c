#pragma once

#include "engine/core/Math.h"
#include "engine/core/Runtime.h"

namespace shoal::engine {

// The primary pointer (the first touch, or mouse button 0) of one runtime, fed by the front end
// or by tests between frames. "Pressed" and "released" hold for the frame that follows the feed
// (from its physics steps to its late frame) and clear after it, so a press and a release fed
// before the same frame read as one tap.
class InputSystem : public RuntimeFacility, public IRuntimeSystem {
  public:
    explicit InputSystem(Runtime& runtime);

    void PressPointer(Vector2 screenPosition);
    void MovePointer(Vector2 screenPosition);
    void ReleasePointer(Vector2 screenPosition);

    bool isHeld() const { return held_; }
    bool wasPressedThisFrame() const { return pressed_; }
    bool wasReleasedThisFrame() const { return released_; }
    Vector2 position() const { return position_; }
    // Where the latest press began.
    Vector2 pressPosition() const { return pressPosition_; }

    void AfterLateFrame() override;

  private:
    Vector2 position_{0.0f};
    Vector2 pressPosition_{0.0f};
    bool held_ = false;
    bool pressed_ = false;
    bool released_ = false;
};

// Game-facing pointer queries of the current runtime. Button 0 is the primary pointer; other
// buttons are never down.
class Input {
  public:
    static bool GetMouseButton(int button);
    static bool GetMouseButtonDown(int button);
    static bool GetMouseButtonUp(int button);
    // Pixels from the bottom-left corner of the screen; z is 0.
    static Vector3 MousePosition();
    // 1 while the pointer is held, else 0.
    static int TouchCount();

    static void PressPointer(Vector2 screenPosition);
    static void MovePointer(Vector2 screenPosition);
    static void ReleasePointer(Vector2 screenPosition);

    static InputSystem& System();
};

}  // namespace shoal::engine
