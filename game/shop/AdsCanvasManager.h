#pragma once

#include "engine/core/GameObject.h"
#include "engine/core/Routine.h"
#include "engine/ui/Text.h"
#include "game/session/Singleton.h"
#include "game/shop/GameAds.h"

namespace shoal::game {

// Asks for an interstitial after every interval of play and covers the screen for a moment
// meanwhile; whether an ad really shows is the ads facade's decision.
class AdsCanvasManager : public Singleton<AdsCanvasManager> {
    SHOAL_COMPONENT(AdsCanvasManager)
  public:
    static constexpr const char* InterstitialId = "interstitial-id";
    static constexpr double CoverSeconds = 2.0;  // game time

    engine::GameObject* adsCanvas = nullptr;
    engine::Text* statusText = nullptr;
    float adInterval = 60.0f;  // game seconds between requests
    float timer = 0.0f;
    bool isAdRunning = false;

  protected:
    void OnStarted() override;
    void OnFrame() override;

  private:
    engine::Routine ShowAdRoutine();
    void SetCanvasShown(bool shown);
};

}  // namespace shoal::game
