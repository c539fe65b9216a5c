#pragma once

#include <string>

#include "engine/ui/Graphic.h"

namespace shoal::engine {

enum class TextAnchor {
    UpperLeft,
    UpperCenter,
    UpperRight,
    MiddleLeft,
    MiddleCenter,
    MiddleRight,
    LowerLeft,
    LowerCenter,
    LowerRight
};

// A text element of the UI; the front end draws `text`. On an overlay canvas it is a screen
// text; on a world-space canvas or without a canvas it stands in the world (the boats' money
// texts).
class Text : public Graphic {
    SHOAL_COMPONENT(Text)
  public:
    std::string text;
    int fontSize = 14;
    TextAnchor alignment = TextAnchor::MiddleCenter;
};

}  // namespace shoal::engine
