#include "game/shop/FreeMoney.h"

#include "game/session/Level.h"
#include "game/session/Money.h"
#include "game/session/MoneyDisplayHandler.h"
#include "game/shop/GameAds.h"
#include "platform/Platform.h"

namespace shoal::game {

void FreeMoney::UpdateIncomeValue() {
    // Read every physics step: the key is built once, when the button first asks.
    if (_incomeKey.empty()) {
        _incomeKey = Level::IncomeKeyOf(Level::GetCurrentLevelName());
    }
    income = IncomeFactor * static_cast<float>(Level::GetIncomeByKey(_incomeKey));
}

void FreeMoney::UpdateIncomeText() {
    UpdateIncomeValue();
    if (IncomeText != nullptr) {
        IncomeText->text = MoneyDisplayHandler::CastMoney(income);
    }
    // A button that offers nothing (a first launch, a newly opened lake) asks for no ad.
    if (!isAdShowing) {
        SetShown(HasOffer());
    }
}

void FreeMoney::OnFreeMoneyButtonClicked() {
    UpdateIncomeValue();
    sdk::IAdsService* ads = GameAds::Service();
    if (isAdShowing || !HasOffer() || ads == nullptr || !ads->IsRewardedAdReady()) {
        return;
    }
    isAdShowing = true;
    if (IncomeText != nullptr) {
        IncomeText->text = LoadingText;
    }
    // The callback may come after this button is gone (a region change while the ad shows).
    ads->ShowRewardedAd(RewardedAdId, GameAds::WhileAlive(*this, _lifetime, &FreeMoney::OnReward));
}

void FreeMoney::OnReward(bool result) {
    if (!result) {
        if (IncomeText != nullptr) {
            IncomeText->text = FailedText;
        }
        isAdShowing = false;
        return;
    }
    // Taken again now: a purchase made while the ad showed changes what it pays.
    UpdateIncomeValue();
    AddMoney(income);
    platform::Platform::Sound().Play(platform::SoundEffect::Coin);
    StartRoutine(DisableButtonTemporarily());
}

void FreeMoney::AddMoney(float money) {
    Money::AddMoney(money);
}

engine::Routine FreeMoney::DisableButtonTemporarily() {
    SetShown(false);
    co_await engine::WaitSeconds{RestSeconds};
    UpdateIncomeText();
    SetShown(true);
    isAdShowing = false;
}

void FreeMoney::SetShown(bool shown) {
    if (canvasGroup == nullptr) {
        return;
    }
    canvasGroup->alpha = shown ? 1.0f : 0.0f;
    canvasGroup->interactable = shown;
    canvasGroup->blocksRaycasts = shown;
}

}  // namespace shoal::game
