#include "game/session/Money.h"

#include <stdexcept>

#include "engine/core/LoadHooks.h"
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

void Money::InitMoney() {
    SetValue(platform::Platform::Prefs().GetFloat(SaveKey, StartAmount));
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
