#pragma once

#include <string>

#include "engine/core/Component.h"
#include "engine/core/Routine.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/PointerClickHandler.h"
#include "engine/ui/Text.h"
#include "game/shop/GameAds.h"

namespace shoal::game {

// Offers five times the region's income per second for a watched rewarded video, then rests for
// a minute; hidden while the region earns nothing, so it never asks for an ad that pays 0.
class FreeMoney : public engine::Component, public engine::IPointerClickHandler {
    SHOAL_COMPONENT(FreeMoney)
  public:
    static constexpr float IncomeFactor = 5.0f;
    static constexpr double RestSeconds = 60.0;  // game time
    static constexpr const char* RewardedAdId = "rewarded-id";
    static constexpr const char* LoadingText = "Loading Ad...";
    static constexpr const char* FailedText = "Ad Failed";

    engine::Text* IncomeText = nullptr;
    engine::CanvasGroup* canvasGroup = nullptr;
    float income = 0.0f;
    // An ad was asked for and its outcome not yet handled, or the button rests.
    bool isAdShowing = false;

    void OnFreeMoneyButtonClicked();
    void AddMoney(float money);
    void OnPointerClick() override { OnFreeMoneyButtonClicked(); }

  protected:
    void OnPhysicsStep() override { UpdateIncomeText(); }

  private:
    void UpdateIncomeValue();
    void UpdateIncomeText();
    bool HasOffer() const { return income > 0.0f; }
    void OnReward(bool result);
    engine::Routine DisableButtonTemporarily();
    void SetShown(bool shown);

    LifetimeToken _lifetime;
    // The store key of this region's income.
    std::string _incomeKey;
};

}  // namespace shoal::game
