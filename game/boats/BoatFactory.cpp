/*
 * Indexes the templates by level, then clones them on demand under a common parent object and
 * hands each clone the collaborators stored by Init.
 */
#include "game/boats/BoatFactory.h"

#include <stdexcept>
#include <string>

#include "engine/core/Runtime.h"
#include "game/boats/Boat.h"

namespace shoal::game {

void BoatFactory::Init(FishSpawner* fishSpawner, IncomeBoost* incomeBoost, FishSeller* fishSeller) {
    _fishSpawner = fishSpawner;
    _incomeBoost = incomeBoost;
    _fishSeller = fishSeller;
    _case = &engine::Runtime::Current().CreateObject("BoatCase");
    dictionaryBoat.clear();
    for (std::size_t level = 0; level < _boats.size(); ++level) {
        dictionaryBoat[static_cast<int>(level)] = _boats[level];
    }
}

Boat* BoatFactory::CreateBoat(int level) {
    auto found = dictionaryBoat.find(level);
    // An empty template slot counts as a missing level. Before Init the dictionary is empty, so
    // the call throws here and does not reach the null _case.
    if (found == dictionaryBoat.end() || found->second == nullptr) {
        throw std::out_of_range("no boat template for level " + std::to_string(level));
    }
    engine::GameObject& copy =
        engine::Runtime::Current().Instantiate(found->second->gameObject(), &_case->transform());
    Boat* boat = copy.GetComponent<Boat>();
    boat->Init(_fishSpawner, _incomeBoost, _fishSeller);
    return boat;
}

}  // namespace shoal::game
