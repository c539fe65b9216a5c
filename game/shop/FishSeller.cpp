#include "game/shop/FishSeller.h"

#include <cmath>

#include "game/fishing/AgentAdder.h"
#include "game/fishing/FishOpener.h"
#include "game/session/Money.h"

namespace shoal::game {

float FishSeller::Boost() const {
    return std::pow(1.0f + _fishAddByLevel, static_cast<float>(Level()));
}

void FishSeller::Init(FishOpener* fishOpener, AgentAdder* agentAdder) {
    _fishOpener = fishOpener;
    _fishAdder = agentAdder;
}

bool FishSeller::TryBuy() {
    bool groupLeft = _fishAdder->TryAdd();
    if (!groupLeft) {
        SetMax();
    }
    return groupLeft && CurrentPrice() <= Money::Value();
}

// The new fish is in the lake and presented before the money is taken; the level rises last.
void FishSeller::Buy() {
    _fishOpener->OpenFish(_fishAdder->AddNext());
    PriceChanger::Buy();
    OnFishAdded.Raise();
}

}  // namespace shoal::game
