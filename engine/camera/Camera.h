#pragma once

#include <optional>
#include <string_view>

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/physics/Ray.h"

namespace shoal::engine {

// A perspective camera placed by its object's transform, looking along the transform's forward
// (+z) with +y up.
//
// Screen coordinates are pixels with the origin at the bottom-left corner of the camera's pixel
// rectangle, x to the right and y up; a screen point's z is the distance in front of the camera
// along its forward axis.
class Camera : public Component {
    SHOAL_COMPONENT(Camera)
  public:
    static constexpr std::string_view MainCameraTag = "MainCamera";

    float fieldOfView = 60.0f;  // vertical, degrees
    float nearClipPlane = 0.3f;
    float farClipPlane = 1000.0f;

    // The live camera whose object carries the tag "MainCamera" (the first enabled one), or none.
    static Camera* Main();

    // The screen size, unless SetPixelSize fixed a size of its own (a render target).
    int pixelWidth() const;
    int pixelHeight() const;
    float aspect() const;
    void SetPixelSize(int width, int height);
    void UseScreenSize();

    // The ray from the near plane through a screen point (z ignored).
    Ray ScreenPointToRay(Vector3 screenPoint) const;
    Ray ScreenPointToRay(Vector2 screenPoint) const {
        return ScreenPointToRay(Vector3(screenPoint, 0.0f));
    }
    // Pixel position and depth of a world point; a point behind the camera has negative z.
    Vector3 WorldToScreenPoint(Vector3 worldPoint) const;
    // The world point at screen (x, y) and depth z.
    Vector3 ScreenToWorldPoint(Vector3 screenPoint) const;

  protected:
    void OnEnabled() override;
    void OnDisabled() override;

  private:
    std::optional<Vector2> fixedPixelSize_;
};

}  // namespace shoal::engine
