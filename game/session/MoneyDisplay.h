/*
 * Declares a wallet label that remembers the amount it last read, so CurrentValue gives that
 * reading and not a fresh one, and does so even with no text set.
 */
#pragma once

#include "engine/core/GameObject.h"
#include "engine/ui/Text.h"

namespace shoal::game {

// Shows the wallet and follows its changes.
class MoneyDisplay : public engine::Component {
    SHOAL_COMPONENT(MoneyDisplay)
  public:
    engine::Text* _text = nullptr;

    void WriteText();
    float CurrentValue() const { return _currentValue; }

  protected:
    void OnEnabled() override;
    void OnStarted() override;
    void OnDisabled() override;
    void RemapReferences(const engine::CloneMap& map) override { map.Remap(_text); }

  private:
    float _currentValue = 0.0f;
};

}  // namespace shoal::game
