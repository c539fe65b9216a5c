#include "game/session/Money.h"

#include <cmath>
#include <stdexcept>
#include <string>

#include "engine/core/LoadHooks.h"
#include "engine/core/Log.h"
#include "engine/core/Math.h"
#include "platform/Platform.h"

namespace shoal::game {
namespace {

const engine::LoadHookRegistration initMoneyAtLaunch(engine::LoadPhase::AfterSceneLoad,
                                                     &Money::InitMoney);

}  // namespace

float Money::Value() {
    return static_cast<float>(engine::math::TruncToInt32(_value));
}

void Money::SetValue(float value) {
    _value = value;
    platform::Platform::Prefs().SetFloat(SaveKey, _value);
    OnMoneyChanged.Raise();
}

// A damaged or hand-edited store must not give a wallet that is negative, not a number or endless
// (which the display would show as 0 or 2.1b), nor change it without a word.
void Money::InitMoney() {
    const auto& prefs = platform::Platform::Prefs();
    // A key of another type reads as whatever default is asked for.
    const bool otherType =
        prefs.HasKey(SaveKey) && prefs.GetFloat(SaveKey, 0.0f) != prefs.GetFloat(SaveKey, 1.0f);
    float amount = prefs.GetFloat(SaveKey, StartAmount);
    if (otherType) {
        engine::Log::Error(std::string("the saved wallet \"") + SaveKey +
                           "\" is not a float; starting from " + std::to_string(StartAmount));
        amount = StartAmount;
    } else if (!std::isfinite(amount) || amount < 0.0f) {
        engine::Log::Error("the saved wallet " + std::to_string(amount) +
                           " is not a valid amount; starting from " + std::to_string(StartAmount));
        amount = StartAmount;
    }
    SetValue(amount);
}

void Money::Buy(float price) {
    if (Value() - price < 0.0f) {
        throw std::invalid_argument("FullMoney < 0");
    }
    SetValue(Value() - price);
}

void Money::AddMoney(float money) {
    if (money < 0.0f) {
        throw std::invalid_argument("money < 0");
    }
    SetValue(Value() + money);
}

}  // namespace shoal::game
