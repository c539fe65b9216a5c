#pragma once

#include "engine/core/Component.h"

namespace shoal::engine {

// Stacks the active child elements of its object from its top edge down, in sibling order, so
// labels created at run time (one per region, say) read as a column instead of piling up.
class VerticalLayout : public Component {
    SHOAL_COMPONENT(VerticalLayout)
  public:
    float spacing = 0.0f;

  protected:
    void OnLateFrame() override;
};

}  // namespace shoal::engine
