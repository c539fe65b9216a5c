/*
 * Writes an income as money per second, or nothing without a text.
 */
#include "game/session/IncomeDisplay.h"

#include "game/session/MoneyDisplayHandler.h"

namespace shoal::game {

void IncomeDisplay::DisplayIncome(float income) {
    if (_text != nullptr) {
        _text->text = "$" + MoneyDisplayHandler::CastMoney(income) + "/sec";
    }
}

}  // namespace shoal::game
