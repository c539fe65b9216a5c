#pragma once

#include "engine/core/Component.h"
#include "engine/core/Routine.h"

namespace shoal::content {

// Sits on a swim area that a scene hides for a while (the tutorial hides the lake's fish): a
// hidden agent leaves its area, so when the area shows again every fish under it that no longer
// swims is put back where it is.
class SchoolRegrouper : public engine::Component {
    SHOAL_COMPONENT(SchoolRegrouper)

  protected:
    void OnEnabled() override;

  private:
    // A frame later: the fish under the area are enabled after the area itself.
    engine::Routine RegroupNextFrame();
};

}  // namespace shoal::content
