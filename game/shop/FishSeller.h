#pragma once

#include "engine/core/Event.h"
#include "game/shop/PriceChanger.h"

namespace shoal::game {

class AgentAdder;
class FishOpener;

// Adds the lake's next fish group; every level raises what a boat gets per catch.
class FishSeller : public PriceChanger {
    SHOAL_COMPONENT(FishSeller)
  public:
    float _fishAddByLevel = 0.3f;

    static inline engine::Event<> OnFishAdded;

    // Catch-value factor (1 + _fishAddByLevel)^Level.
    float Boost() const;

    void Init(FishOpener* fishOpener, AgentAdder* agentAdder);

    bool TryBuy() override;
    void Buy() override;

  private:
    AgentAdder* _fishAdder = nullptr;
    FishOpener* _fishOpener = nullptr;
};

}  // namespace shoal::game
