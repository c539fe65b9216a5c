#pragma once

#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Routine.h"
#include "engine/ui/PointerClickHandler.h"

namespace shoal::engine {
class GameObject;
class Text;
class Image;
}  // namespace shoal::engine

namespace shoal::game {

// Buys the region after this one for a fixed price and travels there. It appears only once the
// player has played long enough, counted across all regions and launches.
class RegionSeller : public engine::Component, public engine::IPointerClickHandler {
    SHOAL_COMPONENT(RegionSeller)
  public:
    // Region-bound boolean: the region after this one has been bought from it.
    static constexpr const char* IsBuyNextRegion = "kshjsbaet34g5.hw3gvrsg";
    static constexpr float TimeBeforeShow = 30.0f;
    // Seconds counted toward showing the button; one value for all regions.
    static constexpr const char* CurrentTime = "CurrentTime";

    engine::GameObject* AdImage = nullptr;
    engine::Text* _text = nullptr;
    float _price = 0.0f;
    std::vector<engine::GameObject*> _disableOnOpen;
    engine::GameObject* _root = nullptr;
    engine::Image* _imageBlackOut = nullptr;
    engine::Image* _backGround = nullptr;
    // Sprite names.
    std::string _backGroundDefault;
    std::string _backGroundNoMoney;

    void UpdateBlackOut();
    // Buys the next region, or travels there once it is bought.
    void OnPointerClick() override;
    void TryBuy();
    engine::Routine WaitAndEnable();

  protected:
    void OnEnabled() override;
    void OnStarted() override;
    void OnDisabled() override;
    void RemapReferences(const engine::CloneMap& map) override;

  private:
    static void TravelToNextRegion();

    float _currentTime = 0.0f;
    // Read from the store when enabled; only this button's own purchase changes it, and the wallet
    // refreshes the look too often to read the store each time.
    bool _bought = false;
};

}  // namespace shoal::game
