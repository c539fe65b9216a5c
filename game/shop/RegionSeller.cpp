/*
 * Counts play time until the button may appear, then sells the next region and afterwards serves
 * as the way there. OnEnabled loads the bought flag and follows the wallet; OnStarted uses that
 * flag for the texts and hidden objects, then shows the root or starts the counting routine. A tap
 * buys or travels depending on the flag, and a purchase travels at once.
 */
#include "game/shop/RegionSeller.h"

#include "engine/core/GameObject.h"
#include "engine/core/Runtime.h"
#include "engine/core/Time.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/session/CustomPrefs.h"
#include "game/session/Integration.h"
#include "game/session/Money.h"
#include "game/session/MoneyDisplayHandler.h"
#include "platform/Platform.h"

namespace shoal::game {

void RegionSeller::UpdateBlackOut() {
    // A bought region looks available whatever the wallet holds, since travelling costs nothing.
    const bool looksAvailable = _bought || _price <= Money::Value();
    _imageBlackOut->SetEnabled(!looksAvailable);
    _backGround->sprite = looksAvailable ? _backGroundDefault : _backGroundNoMoney;
}

void RegionSeller::OnPointerClick() {
    if (!_bought) {
        TryBuy();
    } else {
        TravelToNextRegion();
    }
}

void RegionSeller::TryBuy() {
    if (_price > Money::Value()) {
        return;
    }
    Money::Buy(_price);
    CustomPrefs::SetBoolLevel(IsBuyNextRegion, true);
    // Kept in step with the stored flag, so a later tap travels instead of charging again.
    _bought = true;
    Integration::OrNextMap(runtime().scenes().activeScene().buildIndex + 1);
    platform::Platform::Sound().Play(platform::SoundEffect::RegionOpen);
    TravelToNextRegion();
}

// The count is saved every frame, so a restart keeps what was played.
engine::Routine RegionSeller::WaitAndEnable() {
    const std::string countKey = CurrentTime;
    // The loop ends only above 30: a count of 29.99 plus a 0.02 frame saves 30.01, and the root
    // appears after the next yield.
    while (TimeBeforeShow - _currentTime >= 0.0f) {
        _currentTime += engine::Time::DeltaTime();
        platform::Platform::Prefs().SetFloat(countKey, _currentTime);
        co_await engine::NextFrame{};
    }
    _root->SetActive(true);
}

void RegionSeller::OnEnabled() {
    // OnStarted reads this flag, so it has to be loaded by then.
    _bought = CustomPrefs::GetBoolLevel(IsBuyNextRegion, false);
    Money::OnMoneyChanged.Subscribe(this, &RegionSeller::UpdateBlackOut);
}

void RegionSeller::OnStarted() {
    _text->text = _bought ? std::string() : MoneyDisplayHandler::CastMoney(_price);
    if (_bought) {
        AdImage->SetActive(false);
        for (engine::GameObject* hidden : _disableOnOpen) {
            hidden->SetActive(false);
        }
    }
    // Resumes the saved count: 12 leaves 18 to go, while 30 or more shows the root at once.
    _currentTime = platform::Platform::Prefs().GetFloat(CurrentTime, 0.0f);
    if (_currentTime < TimeBeforeShow) {
        StartRoutine(WaitAndEnable());
    } else {
        _root->SetActive(true);
    }
}

void RegionSeller::OnDisabled() {
    Money::OnMoneyChanged.Unsubscribe(this, &RegionSeller::UpdateBlackOut);
}

void RegionSeller::RemapReferences(const engine::CloneMap& map) {
    map.Remap(AdImage);
    map.Remap(_text);
    map.Remap(_disableOnOpen);
    map.Remap(_root);
    map.Remap(_imageBlackOut);
    map.Remap(_backGround);
}

// From the last region there is nowhere further to go.
void RegionSeller::TravelToNextRegion() {
    engine::SceneManager& scenes = engine::Runtime::Current().scenes();
    const int next = scenes.activeScene().buildIndex + 1;
    // Build indices start at 0, so with 5 scenes index 4 gives 5 and nothing loads.
    if (next != scenes.sceneCountInBuildSettings()) {
        scenes.LoadScene(next);
    }
}

}  // namespace shoal::game
