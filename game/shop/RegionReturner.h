#pragma once

#include "engine/core/Component.h"

namespace shoal::game {

// Travels back to the previous region; the first region has none.
class RegionReturner : public engine::Component {
    SHOAL_COMPONENT(RegionReturner)
  public:
    // Tap handler.
    void OnClick();
    void LoadPreviousLevel();

  protected:
    void OnStarted() override;
};

}  // namespace shoal::game
