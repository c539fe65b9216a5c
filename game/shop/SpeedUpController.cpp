#include "game/shop/SpeedUpController.h"

#include <cmath>
#include <cstdlib>
#include <string>

#include "engine/core/Time.h"

namespace shoal::game {
namespace {

// The speed as a person reads it: to the thousandth of the slowest speed, no trailing zeros,
// "." as the decimal point. The float itself stays as it is: 0.001 + 0.5 + 0.5 is 1.0009999 and
// reads "1.001".
std::string SpeedText(float scale) {
    const long long thousandths = std::llround(static_cast<double>(scale) * 1000.0);
    std::string text =
        (thousandths < 0 ? "-" : "") + std::to_string(std::llabs(thousandths) / 1000);
    std::string fraction = std::to_string(1000 + std::llabs(thousandths) % 1000).substr(1);
    fraction.erase(fraction.find_last_not_of('0') + 1);
    return fraction.empty() ? text : text + "." + fraction;
}

}  // namespace

void SpeedUpController::AddSpeed() {
    engine::Time::SetTimeScale(engine::Time::TimeScale() + Step);
    DisplayTimeScale();
}

void SpeedUpController::RemoveSpeed() {
    const float lowered = engine::Time::TimeScale() - Step;
    engine::Time::SetTimeScale(lowered <= 0.0f ? Slowest : lowered);
    DisplayTimeScale();
}

void SpeedUpController::DisplayTimeScale() {
    if (_text != nullptr) {
        _text->text = SpeedText(engine::Time::TimeScale());
    }
}

}  // namespace shoal::game
