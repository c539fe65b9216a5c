#pragma once

#include "engine/core/Component.h"
#include "engine/ui/Color.h"

namespace shoal::engine {

class Canvas;

// Base of the drawn UI elements (texts and images). An element draws on the nearest Canvas
// above it; one without a canvas is drawn in the world at its transform. While enabled and
// `raycastTarget`, the element is found by UI queries and takes taps.
class Graphic : public Component {
  public:
    Color color = Color::White();
    bool raycastTarget = true;

    float alpha() const { return color.a; }
    void SetAlpha(float value) { color.a = value; }
    // The alpha the front end draws with: own alpha times that of the groups above.
    float EffectiveAlpha() const;
    // The nearest canvas above the element (on its own object included), or none.
    Canvas* canvas() const;
    // Drawn in the world: on a world-space canvas or on none.
    bool IsWorldSpace() const;

  protected:
    Graphic() = default;
    Graphic(const Graphic& other)
        : Component(other), color(other.color), raycastTarget(other.raycastTarget) {}

    void OnEnabled() override;
    void OnDisabled() override;
};

}  // namespace shoal::engine
