#include "game/session/MoneyDisplayHandler.h"

#include <cstdio>

#include "engine/core/Math.h"

namespace shoal::game {
namespace {

// One decimal at most, no trailing zero, no group separators: 2.0 prints as "2", 1.2 as "1.2".
std::string OneDecimal(double value) {
    char text[64];
    std::snprintf(text, sizeof text, "%.1f", value);
    std::string printed = text;
    if (printed.size() > 2 && printed.compare(printed.size() - 2, 2, ".0") == 0) {
        printed.resize(printed.size() - 2);
    }
    return printed;
}

}  // namespace

std::string MoneyDisplayHandler::CastMoney(float money) {
    std::size_t index = 0;
    float amount = money;
    // Scaling stays in float on purpose: the suffix is chosen on the float quotient, and the
    // rounding below sees that float's exact value.
    while (index < Postfix.size() - 1) {
        float quotient = amount / 1000.0f;
        if (!(quotient >= 1.0f)) {
            break;
        }
        amount = quotient;
        ++index;
    }
    if (index > 0) {
        double rounded = engine::math::RoundHalfEven(static_cast<double>(amount), 1);
        return OneDecimal(rounded) + Postfix[index];
    }
    return std::to_string(engine::math::TruncToInt32(amount));
}

}  // namespace shoal::game
