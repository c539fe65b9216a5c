#pragma once

#include "engine/core/Component.h"
#include "engine/ui/PointerClickHandler.h"

namespace shoal::game {

// Opens the game's store page, whose address the build sets.
class RateUsButton : public engine::Component, public engine::IPointerClickHandler {
    SHOAL_COMPONENT(RateUsButton)
  public:
    static constexpr const char* StorePage = SHOAL_STORE_PAGE_URL;

    void RateUs();
    void OnPointerClick() override { RateUs(); }
};

}  // namespace shoal::game
