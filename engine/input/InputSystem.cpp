/*
 * Turns pointer feeds into a held state plus one-frame press and release flags, which
 * AfterLateFrame clears. The static Input functions forward to the InputSystem of the current
 * runtime, so queries and feeds made through them share one state.
 */
#include "engine/input/InputSystem.h"

namespace shoal::engine {

InputSystem::InputSystem(Runtime& runtime) {
    runtime.AddSystem(*this);
}

void InputSystem::PressPointer(Vector2 screenPosition) {
    position_ = screenPosition;
    pressPosition_ = screenPosition;
    // A second press while held moves both positions but raises no new press flag.
    if (!held_) {
        held_ = true;
        pressed_ = true;
    }
}

void InputSystem::MovePointer(Vector2 screenPosition) {
    position_ = screenPosition;
}

void InputSystem::ReleasePointer(Vector2 screenPosition) {
    position_ = screenPosition;
    // A release without a press only moves the pointer.
    if (held_) {
        held_ = false;
        released_ = true;
    }
}

void InputSystem::AfterLateFrame() {
    // held_ is left alone, so a long press stays held over many frames while its press flag lasts
    // for one.
    pressed_ = false;
    released_ = false;
}

bool Input::GetMouseButton(int button) {
    // Button 0 is tested first, so other buttons never reach the runtime lookup.
    return button == 0 && System().isHeld();
}

bool Input::GetMouseButtonDown(int button) {
    return button == 0 && System().wasPressedThisFrame();
}

bool Input::GetMouseButtonUp(int button) {
    return button == 0 && System().wasReleasedThisFrame();
}

Vector3 Input::MousePosition() {
    return Vector3(System().position(), 0.0f);
}

int Input::TouchCount() {
    return System().isHeld() ? 1 : 0;
}

void Input::PressPointer(Vector2 screenPosition) {
    System().PressPointer(screenPosition);
}

void Input::MovePointer(Vector2 screenPosition) {
    System().MovePointer(screenPosition);
}

void Input::ReleasePointer(Vector2 screenPosition) {
    System().ReleasePointer(screenPosition);
}

InputSystem& Input::System() {
    return Runtime::Current().Facility<InputSystem>();
}

}  // namespace shoal::engine
