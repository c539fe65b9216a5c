#pragma once

#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Routine.h"
#include "game/session/SaveDate.h"

namespace shoal::game {

class BoatMerger;
class BoatSeller;
class FishSeller;
class IncomeBoost;
class PriceChanger;

// Automatic buyer for balance testing: every frame it buys on the cheapest button it can afford
// and merges whenever a merge is possible, keeping a record of each purchase in memory.
class GameTester : public engine::Component {
    SHOAL_COMPONENT(GameTester)
  public:
    BoatSeller* _boatSeller = nullptr;
    IncomeBoost* _incomeBoost = nullptr;
    FishSeller* _fishSeller = nullptr;
    BoatMerger* _boatMerger = nullptr;

    void StartTest();
    // Ends the test at its next step.
    void SaveDate();

    const std::vector<game::SaveDate>& Records() const { return _records; }

  protected:
    void RemapReferences(const engine::CloneMap& map) override;

  private:
    engine::Routine TestRoutine();
    PriceChanger* Cheapest() const;

    std::vector<PriceChanger*> _priceChangers;
    engine::RoutineHandle _startRoutine;
    bool _isWook = true;
    std::vector<game::SaveDate> _records;
};

}  // namespace shoal::game
