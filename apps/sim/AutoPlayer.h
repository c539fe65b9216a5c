#pragma once

#include <cstdint>
#include <optional>
#include <vector>

#include "apps/sim/SensibleShopper.h"
#include "engine/core/Event.h"
#include "engine/core/Math.h"
#include "engine/core/Runtime.h"
#include "engine/ui/UiSystem.h"

namespace shoal::engine {
class GameObject;
class SwimArea;
}  // namespace shoal::engine

namespace shoal::game {
class FishOpener;
class FreeMoney;
class FishSwim;
class GameTester;
class RegionSeller;
class StudyBoatSeller;
class TimeAwayPayer;
}  // namespace shoal::game

namespace shoal::apps {

// Plays a region as an attentive player would, through the same pointer and screen a person
// uses: it holds the pointer on the fish nearest to where the pointer already is (among those on
// screen and not under a button), taps the tutorial's purchase hint, the new-fish panel and the
// pay for time away away,
// and taps the region button as soon as the wallet covers the next region. Buying and merging is
// left to the region's balance tester, started whenever a region opens, or to a sensible shopper
// (which never waits on a button at MAX), or not done at all.
class AutoPlayer {
  public:
    enum class Shopping { BalanceTester, Sensible, None };

    explicit AutoPlayer(engine::Runtime& runtime, Shopping shopping = Shopping::BalanceTester);
    ~AutoPlayer();
    AutoPlayer(const AutoPlayer&) = delete;
    AutoPlayer& operator=(const AutoPlayer&) = delete;

    // Feeds the pointer for the coming frame.
    void BeforeFrame();

    // Fish that have left the lake so far and what they paid: the rod's catches (plus, once, the
    // tutorial fish that leave with the first one).
    std::uint64_t catches() const { return catches_; }
    std::uint64_t catchEarnings() const { return catchEarnings_; }
    // Regions bought by a tap on the region button.
    int regionsBought() const { return regionsBought_; }
    // Taps on the free-money button, made whenever it offers a ready ad.
    int freeMoneyTaps() const { return freeMoneyTaps_; }
    // What the taps on the time-away panel collected.
    double timeAwayCollected() const { return timeAwayCollected_; }

    // The screen point (pixels, origin bottom-left) at the centre of a UI element.
    static engine::Vector2 ScreenCentreOf(const engine::GameObject& element);
    // Whether a tap at the point would land on a UI element that stops the rod.
    bool IsBlockedByUi(engine::Vector2 screenPoint) const;

  private:
    void OnRegionLoaded();
    void CountCatches();
    bool TapWhatNeedsIt();
    void Tap(engine::Vector2 screenPoint);
    std::optional<engine::Vector2> NearestFishOnScreen() const;

    engine::Runtime& runtime_;
    Shopping shopping_;
    engine::Subscription sceneLoaded_;
    game::GameTester* tester_ = nullptr;
    std::optional<SensibleShopper> shopper_;
    game::RegionSeller* regionSeller_ = nullptr;
    game::FishOpener* fishOpener_ = nullptr;
    game::FreeMoney* freeMoney_ = nullptr;
    game::StudyBoatSeller* tutorial_ = nullptr;
    game::TimeAwayPayer* timeAway_ = nullptr;
    // The lake's area and, in the tutorial, the area of the tutorial fish.
    std::vector<engine::SwimArea*> swimAreas_;
    // The fish swimming in the previous frame; one that has left its area since was caught.
    std::vector<game::FishSwim*> swimming_;
    std::vector<game::FishSwim*> swimmingNow_;
    mutable std::vector<engine::UiRaycastResult> uiHits_;
    engine::Vector2 pointer_{0.0f};
    bool holding_ = false;
    int freeMoneyTaps_ = 0;
    double timeAwayCollected_ = 0.0;
    double timeAwayTapped_ = 0.0;
    std::uint64_t catches_ = 0;
    std::uint64_t catchEarnings_ = 0;
    int regionsBought_ = 0;
};

}  // namespace shoal::apps
