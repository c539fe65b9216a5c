#pragma once

#include "engine/core/Event.h"
#include "game/shop/PriceChanger.h"

namespace shoal::game {

class BoatFactory;
class BoatEllipseCase;

// Buys one level-0 boat onto lane 0; shows "MAX" while lane 0 has no room.
class BoatSeller : public PriceChanger {
    SHOAL_COMPONENT(BoatSeller)
  public:
    // Raised after every boat purchase, after OnBuy.
    static inline engine::Event<> OnBoatSell;

    void Init(BoatFactory* boatFactory, BoatEllipseCase* boatEllipseCase);
    void UpdateButton();

    bool TryBuy() override;
    void Buy() override;

  protected:
    void OnEnabled() override;
    void OnDisabled() override;

  private:
    BoatFactory* _boatFactory = nullptr;
    BoatEllipseCase* _boatEllipseCase = nullptr;
};

}  // namespace shoal::game
