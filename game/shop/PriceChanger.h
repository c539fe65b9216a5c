#pragma once

#include <string>

#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/ui/PointerClickHandler.h"

namespace shoal::game {

class ButtonDate;

// Base of every shop button: an upgrade level saved per region and per run-time class name, a
// price that grows with the level, a grey look while unaffordable, and a purchase.
class PriceChanger : public engine::Component, public engine::IPointerClickHandler {
  public:
    // What the price reads where the purchase costs nothing (the merge button's).
    static constexpr const char* FreeText = "Free";
    // Sprite names.
    std::string _backGround;
    std::string _grayBackGround;
    ButtonDate* _buttonDate = nullptr;
    float _startPrise = 35.0f;
    // Growth factor of the price; 1 would divide by zero.
    float _priceIncrease = 15.0f;

    // Raised after every completed purchase on any button of any class.
    static inline engine::Event<> OnBuy;

    int Level() const { return _level; }
    float CurrentPrice() const { return _currentPrice; }

    // A tap buys when TryBuy allows. A subclass with other tap behaviour brings its own handler.
    void OnPointerClick() override;

    virtual void Buy();
    virtual bool TryBuy();

    float CountProgress();

  protected:
    void OnEnabled() override;
    void OnStarted() override;
    void OnDisabled() override;
    void RemapReferences(const engine::CloneMap& map) override;

    virtual void SetBlackOut();

    void UpdatePrice();
    void SetMax();

  private:
    int ReadCurrentLevel() const;
    void NewPriceLevel();
    float CountPrice();
    float PriceOfLevel(int level) const;
    std::string LevelKey() const;

    float _currentPrice = 0.0f;
    int _level = 0;
};

}  // namespace shoal::game
