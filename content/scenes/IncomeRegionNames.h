#pragma once

#include "engine/core/Component.h"
#include "engine/core/Routine.h"

namespace shoal::content {

// Sits on the column of income labels and writes each label's region name at its left, so the
// player can tell which lake earns what. The labels come in the order the incomer makes them:
// the other opened regions in build order, then the current one.
class IncomeRegionNames : public engine::Component {
    SHOAL_COMPONENT(IncomeRegionNames)

  public:
    int fontSize = 32;

  protected:
    void OnEnabled() override;

  private:
    // A frame later: the incomer makes its labels when it starts.
    engine::Routine NameNextFrame();
};

}  // namespace shoal::content
