/*
 * Works out how many screen pixels one canvas unit covers, either as a fixed factor or from the
 * ratio of the screen to the reference resolution. The two setters store their value first and
 * then have the canvas on the same object place itself again.
 */
#include "engine/ui/CanvasScaler.h"

#include <algorithm>
#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/ui/Canvas.h"

namespace shoal::engine {

float CanvasScaler::ScaleFactorFor(float screenWidth, float screenHeight) const {
    if (uiScaleMode == ScaleMode::ConstantPixelSize) {
        return scaleFactor > 0.0f ? scaleFactor : 1.0f;
    }
    // Keeps zero and negative sizes away from the divisions and logarithms below.
    if (referenceResolution.x <= 0.0f || referenceResolution.y <= 0.0f || screenWidth <= 0.0f ||
        screenHeight <= 0.0f) {
        return 1.0f;
    }
    float byWidth = screenWidth / referenceResolution.x;
    float byHeight = screenHeight / referenceResolution.y;
    switch (screenMatchMode) {
        case ScreenMatchMode::Expand:
            // For ratios of 1 and 0.5, Expand takes 0.5 and Shrink takes 1.
            return std::min(byWidth, byHeight);
        case ScreenMatchMode::Shrink:
            return std::max(byWidth, byHeight);
        case ScreenMatchMode::MatchWidthOrHeight:
            break;
    }
    // Blending in log space makes a weight of 0.5 treat a doubled width and a halved height
    // alike.
    float weight = math::Clamp01(matchWidthOrHeight);
    // Ratios of 2 and 0.5 have logarithms 1 and -1; weight 0.5 gives exponent 0 and so a factor of
    // 1.
    float exponent = std::log2(byWidth) + (std::log2(byHeight) - std::log2(byWidth)) * weight;
    return std::exp2(exponent);
}

void CanvasScaler::SetScreenMatchMode(ScreenMatchMode mode) {
    screenMatchMode = mode;
    if (Canvas* canvas = gameObject().GetComponent<Canvas>()) {
        canvas->RefreshPlacement();
    }
}

void CanvasScaler::SetMatchWidthOrHeight(float match) {
    matchWidthOrHeight = match;
    if (Canvas* canvas = gameObject().GetComponent<Canvas>()) {
        canvas->RefreshPlacement();
    }
}

}  // namespace shoal::engine
