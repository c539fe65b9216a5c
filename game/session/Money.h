#pragma once

#include "engine/core/Event.h"

namespace shoal::game {

// The one wallet of the game, shared by all regions and saved at every change.
class Money {
  public:
    static constexpr const char* SaveKey = "Money";
    static constexpr float StartAmount = 40.0f;

    // Whole units: the stored amount truncated toward zero, saturating at the 32-bit range, so
    // the largest readable amount is 2147483648.
    static float Value();
    // Stores the unrounded amount, saves it and raises OnMoneyChanged.
    static void SetValue(float value);

    static inline engine::Event<> OnMoneyChanged;

    // Loads the saved amount once per launch, after the first scene has loaded.
    static void InitMoney();
    static bool CanBuy(float price) { return price <= Value(); }
    // Throws std::invalid_argument("FullMoney < 0") when the price exceeds the readable amount.
    static void Buy(float price);
    // Throws std::invalid_argument("money < 0") for a negative amount.
    static void AddMoney(float money);

  private:
    static inline float _value = 0.0f;
};

}  // namespace shoal::game
