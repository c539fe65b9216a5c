/*
 * Keeps a text label equal to the wallet: it writes the amount once on start and again at each
 * change event, as long as the component is enabled.
 */
#include "game/session/MoneyDisplay.h"

#include "game/session/Money.h"
#include "game/session/MoneyDisplayHandler.h"

namespace shoal::game {

void MoneyDisplay::OnEnabled() {
    Money::OnMoneyChanged.Subscribe(this, &MoneyDisplay::WriteText);
}

void MoneyDisplay::OnStarted() {
    WriteText();
}

void MoneyDisplay::OnDisabled() {
    Money::OnMoneyChanged.Unsubscribe(this, &MoneyDisplay::WriteText);
}

void MoneyDisplay::WriteText() {
    _currentValue = Money::Value();
    if (_text != nullptr) {
        _text->text = MoneyDisplayHandler::CastMoney(_currentValue);
    }
}

}  // namespace shoal::game
