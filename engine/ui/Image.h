#pragma once

#include <string>

#include "engine/ui/Graphic.h"

namespace shoal::engine {

// An image element showing the sprite named `sprite` (the front end maps names to pictures;
// empty draws a plain rectangle in `color`). Enabling and disabling the component shows and
// hides it.
class Image : public Graphic {
    SHOAL_COMPONENT(Image)
  public:
    std::string sprite;
};

}  // namespace shoal::engine
