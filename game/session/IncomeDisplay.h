#pragma once

#include "engine/core/GameObject.h"
#include "engine/ui/Text.h"

namespace shoal::game {

// Shows an income per second, for example "$33/sec".
class IncomeDisplay : public engine::Component {
    SHOAL_COMPONENT(IncomeDisplay)
  public:
    engine::Text* _text = nullptr;

    void DisplayIncome(float income);

  protected:
    void RemapReferences(const engine::CloneMap& map) override { map.Remap(_text); }
};

}  // namespace shoal::game
