#include "game/shop/PriceChanger.h"

#include <cmath>

#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/session/CustomPrefs.h"
#include "game/session/Money.h"
#include "game/session/MoneyDisplayHandler.h"
#include "game/shop/ButtonDate.h"
#include "platform/Platform.h"

namespace shoal::game {

void PriceChanger::OnPointerClick() {
    if (TryBuy()) {
        Buy();
    }
}

void PriceChanger::Buy() {
    Money::Buy(_currentPrice);
    NewPriceLevel();
    UpdatePrice();
    SetBlackOut();
    platform::Platform::Sound().Play(platform::SoundEffect::Purchase);
    OnBuy.Raise();
}

bool PriceChanger::TryBuy() {
    return _currentPrice <= Money::Value();
}

float PriceChanger::CountProgress() {
    return CountPrice();
}

void PriceChanger::OnEnabled() {
    _level = ReadCurrentLevel();
    Money::OnMoneyChanged.Subscribe(this, &PriceChanger::SetBlackOut);
    OnBuy.Subscribe(this, &PriceChanger::SetBlackOut);
}

// The price text comes first so that a subclass's TryBuy, reached through SetBlackOut, can
// replace it with "MAX" and nothing overwrites that.
void PriceChanger::OnStarted() {
    UpdatePrice();
    SetBlackOut();
}

void PriceChanger::OnDisabled() {
    Money::OnMoneyChanged.Unsubscribe(this, &PriceChanger::SetBlackOut);
    OnBuy.Unsubscribe(this, &PriceChanger::SetBlackOut);
}

void PriceChanger::RemapReferences(const engine::CloneMap& map) {
    map.Remap(_buttonDate);
}

void PriceChanger::SetBlackOut() {
    bool affordable = TryBuy();
    _buttonDate->Blackout()->SetEnabled(!affordable);
    _buttonDate->ImageBackGround()->sprite = affordable ? _backGround : _grayBackGround;
}

void PriceChanger::UpdatePrice() {
    _currentPrice = PriceOfLevel(_level);
    _buttonDate->TextPrice()->text =
        _currentPrice <= 0.0f ? FreeText : MoneyDisplayHandler::CastMoney(_currentPrice);
}

void PriceChanger::SetMax() {
    _buttonDate->TextPrice()->text = "MAX";
}

int PriceChanger::ReadCurrentLevel() const {
    return CustomPrefs::GetIntLevel(LevelKey(), _level);
}

void PriceChanger::NewPriceLevel() {
    _level += 1;
    CustomPrefs::SetIntLevel(LevelKey(), _level);
}

float PriceChanger::CountPrice() {
    _currentPrice = PriceOfLevel(_level);
    return _currentPrice;
}

// s * r^L * (1 + r + ... + r^L), in single precision and in this evaluation order, so prices
// match to the last unit: 35, 8400, 1897875 for s = 35, r = 15.
float PriceChanger::PriceOfLevel(int level) const {
    float a = std::pow(_priceIncrease, static_cast<float>(level));
    float b = std::pow(_priceIncrease, static_cast<float>(level + 1)) - 1.0f;
    return _startPrise * ((a * b) / (_priceIncrease - 1.0f));
}

// The run-time class name, so each subclass keeps its own level.
std::string PriceChanger::LevelKey() const {
    return std::string(TypeName());
}

}  // namespace shoal::game
