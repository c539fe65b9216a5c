#include "game/shop/SpeedUpController.h"

#include <charconv>
#include <string>

#include "engine/core/Time.h"

namespace shoal::game {
namespace {

// The speed as a person reads it: to the thousandth of the slowest speed, no trailing zeros,
// "." as the decimal point. The float itself stays as it is: 0.001 + 0.5 + 0.5 is 1.0009999 and
// reads "1.001".
std::string SpeedText(float scale) {
    char text[32];
    const auto result = std::to_chars(text, text + sizeof text, scale, std::chars_format::fixed, 3);
    std::string rounded(text, result.ptr);
    rounded.erase(rounded.find_last_not_of('0') + 1);
    if (rounded.back() == '.') {
        rounded.pop_back();
    }
    return rounded;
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
