#include "game/boats/BoatSeller.h"

#include "game/boats/Boat.h"
#include "game/boats/BoatEllipseCase.h"
#include "game/boats/BoatFactory.h"
#include "game/boats/BoatMerger.h"
#include "game/session/Money.h"

namespace shoal::game {

void BoatSeller::Init(BoatFactory* boatFactory, BoatEllipseCase* boatEllipseCase) {
    _boatFactory = boatFactory;
    _boatEllipseCase = boatEllipseCase;
}

// The look first, the price text second: after a merge the text shows the price even while lane
// 0 is still full, until the next look refresh writes "MAX" again.
void BoatSeller::UpdateButton() {
    SetBlackOut();
    UpdatePrice();
}

bool BoatSeller::TryBuy() {
    if (!_boatEllipseCase->TryAdd(_boatFactory->dictionaryBoat.at(0))) {
        SetMax();
        return false;
    }
    return CurrentPrice() <= Money::Value();
}

void BoatSeller::Buy() {
    _boatEllipseCase->AddBoat(_boatFactory->CreateBoat(0));
    PriceChanger::Buy();
    OnBoatSell.Raise();
}

void BoatSeller::OnEnabled() {
    PriceChanger::OnEnabled();
    BoatMerger::OnBoatMerge.Subscribe(this, &BoatSeller::UpdateButton);
}

void BoatSeller::OnDisabled() {
    PriceChanger::OnDisabled();
    BoatMerger::OnBoatMerge.Unsubscribe(this, &BoatSeller::UpdateButton);
}

}  // namespace shoal::game
