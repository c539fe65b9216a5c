/*
 * Counts play time and, at each interval, runs a routine that shows the cover, asks for an ad and
 * hides the cover again; counting stands still meanwhile.
 */
#include "game/shop/AdsCanvasManager.h"

#include "engine/core/Time.h"

namespace shoal::game {

void AdsCanvasManager::OnStarted() {
    SetCanvasShown(false);
}

void AdsCanvasManager::OnFrame() {
    if (isAdRunning) {
        return;
    }
    timer += engine::Time::DeltaTime();
    if (timer >= adInterval) {
        StartRoutine(ShowAdRoutine());
    }
}

engine::Routine AdsCanvasManager::ShowAdRoutine() {
    isAdRunning = true;
    SetCanvasShown(true);
    if (sdk::IAdsService* ads = GameAds::Service()) {
        ads->ShowInterstitial(InterstitialId, [](bool) {});
    }
    co_await engine::WaitSeconds{CoverSeconds};
    SetCanvasShown(false);
    // Reset only after the cover, so with the defaults requests lie about 62 s apart, not 60.
    timer = 0.0f;
    isAdRunning = false;
}

void AdsCanvasManager::SetCanvasShown(bool shown) {
    if (adsCanvas != nullptr) {
        adsCanvas->SetActive(shown);
    }
}

}  // namespace shoal::game
