#pragma once

#include "engine/core/Component.h"
#include "engine/ui/PointerClickHandler.h"

namespace shoal::game {

// Travels back to the previous region; the first region has none.
class RegionReturner : public engine::Component, public engine::IPointerClickHandler {
    SHOAL_COMPONENT(RegionReturner)
  public:
    void OnPointerClick() override;
    void LoadPreviousLevel();

  protected:
    void OnStarted() override;
};

}  // namespace shoal::game
