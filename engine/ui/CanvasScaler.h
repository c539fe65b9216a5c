#pragma once

#include "engine/core/Component.h"
#include "engine/core/Math.h"

namespace shoal::engine {

// Scales an overlay canvas to the screen. With ScaleWithScreenSize the canvas keeps
// `referenceResolution` units along the matched side: matchWidthOrHeight 0 matches the width,
// 1 the height, values between blend the two logarithmically.
class CanvasScaler : public Component {
    SHOAL_COMPONENT(CanvasScaler)
  public:
    enum class ScaleMode { ConstantPixelSize, ScaleWithScreenSize };
    enum class ScreenMatchMode { MatchWidthOrHeight, Expand, Shrink };

    ScaleMode uiScaleMode = ScaleMode::ScaleWithScreenSize;
    Vector2 referenceResolution{1080.0f, 1920.0f};
    ScreenMatchMode screenMatchMode = ScreenMatchMode::MatchWidthOrHeight;
    float matchWidthOrHeight = 0.0f;
    float scaleFactor = 1.0f;  // ConstantPixelSize

    float ScaleFactorFor(float screenWidth, float screenHeight) const;
    // These setters re-place the canvas at once, so its size is current for the caller.
    void SetScreenMatchMode(ScreenMatchMode mode);
    void SetMatchWidthOrHeight(float match);
};

}  // namespace shoal::engine
