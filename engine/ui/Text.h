#pragma once

#include <string>

#include "engine/core/Component.h"

namespace shoal::engine {

// A text element of the UI; the front end draws `text`.
class Text : public Component {
    SHOAL_COMPONENT(Text)
  public:
    std::string text;
};

}  // namespace shoal::engine
