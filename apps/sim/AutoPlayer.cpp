/*
 * Drives a running region by feeding the engine's pointer before each frame and tallies what the
 * play earned. Each scene load looks up the region's objects afresh, and BeforeFrame does nothing
 * until that has found a swim area. A frame then runs in a fixed order: count the fish that left,
 * tap one panel or button if one needs it, otherwise shop and hold the pointer on a fish. The list
 * of swimming fish links two of these steps, as the count refreshes it and the aiming picks from
 * it.
 */
#include "apps/sim/AutoPlayer.h"

#include <algorithm>
#include <utility>

#include "engine/camera/Camera.h"
#include "engine/camera/Screen.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/flocking/FlockPopulation.h"
#include "engine/flocking/SwimArea.h"
#include "engine/input/InputSystem.h"
#include "engine/physics/LayerMask.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiSystem.h"
#include "game/fishing/AgentAdder.h"
#include "game/fishing/FishOpener.h"
#include "game/fishing/FishSwim.h"
#include "game/presentation/StudyBoatSeller.h"
#include "game/session/CustomPrefs.h"
#include "game/session/GameTester.h"
#include "game/session/Money.h"
#include "game/session/TimeAwayPayer.h"
#include "game/shop/FreeMoney.h"
#include "game/shop/GameAds.h"
#include "game/shop/RegionSeller.h"

namespace shoal::apps {

AutoPlayer::AutoPlayer(engine::Runtime& runtime, Shopping shopping)
    : runtime_(runtime), shopping_(shopping) {
    // The callback captures this, so the subscription must end with the object; the destructor
    // sees to that.
    sceneLoaded_ = runtime_.scenes().OnSceneLoaded.Subscribe(
        [this](const engine::ActiveScene&) { OnRegionLoaded(); });
}

AutoPlayer::~AutoPlayer() {
    runtime_.scenes().OnSceneLoaded.Unsubscribe(sceneLoaded_);
}

void AutoPlayer::OnRegionLoaded() {
    tester_ = runtime_.FindObjectOfType<game::GameTester>();
    regionSeller_ = runtime_.FindObjectOfType<game::RegionSeller>();
    fishOpener_ = runtime_.FindObjectOfType<game::FishOpener>();
    freeMoney_ = runtime_.FindObjectOfType<game::FreeMoney>();
    tutorial_ = runtime_.FindObjectOfType<game::StudyBoatSeller>();
    timeAway_ = runtime_.FindObjectOfType<game::TimeAwayPayer>();
    // The tutorial hides the lake's area, which the search would then miss.
    swimAreas_ = runtime_.FindObjectsOfType<engine::SwimArea>();
    // The adder's area joins the list only if the search did not return it. Listed twice, an area
    // would enter its fish twice, and each catch there would count double.
    if (auto* adder = runtime_.FindObjectOfType<game::AgentAdder>();
        adder != nullptr &&
        std::find(swimAreas_.begin(), swimAreas_.end(), adder->_swimArea) == swimAreas_.end()) {
        swimAreas_.push_back(adder->_swimArea);
    }
    // These pointers belong to the previous region's fish; kept, they would be checked against the
    // new areas and taken for catches.
    swimming_.clear();
    // The shopper is built on the tester of one region, so it goes before a new one is made for
    // the tester just found.
    shopper_.reset();
    if (tester_ != nullptr && shopping_ == Shopping::BalanceTester) {
        tester_->StartTest();
    }
    if (tester_ != nullptr && shopping_ == Shopping::Sensible) {
        shopper_.emplace(*tester_);
    }
}

void AutoPlayer::BeforeFrame() {
    if (swimAreas_.empty()) {
        return;
    }
    // Runs ahead of the early return below, so fish that leave during a frame spent on a tap are
    // still counted, and the aiming sees the current fish.
    CountCatches();
    // A tap is delivered during the frame: shopping first would spend what the tap is to pay.
    if (TapWhatNeedsIt()) {
        return;
    }
    if (shopper_) {
        shopper_->Shop();
    }
    std::optional<engine::Vector2> target = NearestFishOnScreen();
    if (!target) {
        // With nothing to aim at, a held pointer is let go once; pointer_ keeps its place as the
        // starting point of the next search.
        if (holding_) {
            engine::Input::ReleasePointer(pointer_);
            holding_ = false;
        }
        return;
    }
    pointer_ = *target;
    if (holding_) {
        engine::Input::MovePointer(pointer_);
    } else {
        engine::Input::PressPointer(pointer_);
        holding_ = true;
    }
}

// Caught fish leave their swim area for the respawn pool; boats land fish without taking one
// from the lake, and a hidden lake keeps its fish under its area.
void AutoPlayer::CountCatches() {
    swimmingNow_.clear();
    for (const engine::SwimArea* area : swimAreas_) {
        for (engine::Transform* child : area->transform().children()) {
            // Inactive fish stay out of the list, so they are not aimed at. One that turns
            // inactive under its area is dropped without counting as a catch, since the check
            // below asks for the parent alone.
            if (auto* fish = child->gameObject().GetComponent<game::FishSwim>();
                fish != nullptr && child->gameObject().activeInHierarchy()) {
                swimmingNow_.push_back(fish);
            }
        }
    }
    for (game::FishSwim* fish : swimming_) {
        const engine::Transform* parent = fish->transform().parent();
        // Compared with all areas, so a fish that moves from one to another is not a catch, while
        // one without a parent is.
        const bool inAnArea =
            parent != nullptr &&
            std::any_of(swimAreas_.begin(), swimAreas_.end(),
                        [&](const engine::SwimArea* area) { return parent == &area->transform(); });
        if (!inAnArea) {
            ++catches_;
            catchEarnings_ += static_cast<std::uint64_t>(fish->Price());
        }
    }
    // The new list becomes the reference for the next frame, and the old one is kept as a buffer
    // that the next call clears.
    std::swap(swimming_, swimmingNow_);
}

// Makes at most one tap per call and returns true if it did, which ends the frame's play. The
// order of the checks is the priority, and a panel that stays open is tapped again on the next
// frame.
bool AutoPlayer::TapWhatNeedsIt() {
    if (timeAway_ != nullptr) {
        // Counted once the panel has gone, so a tap that missed is not counted twice.
        if (timeAway_->_root->activeSelf()) {
            // Overwritten by each further tap: 50 pending and tapped on two frames adds 50 once
            // when the panel closes, not 100.
            timeAwayTapped_ = timeAway_->pending();
            Tap(ScreenCentreOf(*timeAway_->_root));
            return true;
        }
        timeAwayCollected_ += timeAwayTapped_;
        // Zeroed so that the following frames, which also find the panel closed, add nothing more.
        timeAwayTapped_ = 0.0;
    }
    if (tutorial_ != nullptr && tutorial_->_rootStudyBuy->activeSelf()) {
        Tap(ScreenCentreOf(*tutorial_->_rootStudyBuy));
        return true;
    }
    if (fishOpener_ != nullptr && fishOpener_->_root->activeSelf()) {
        Tap(ScreenCentreOf(*fishOpener_->_root));
        return true;
    }
    if (freeMoney_ != nullptr && !freeMoney_->isAdShowing && game::GameAds::Service() != nullptr &&
        game::GameAds::Service()->IsRewardedAdReady()) {
        Tap(ScreenCentreOf(freeMoney_->gameObject()));
        ++freeMoneyTaps_;
        return true;
    }
    if (regionSeller_ != nullptr && regionSeller_->_root->activeInHierarchy()) {
        const bool bought =
            game::CustomPrefs::GetBoolLevel(game::RegionSeller::IsBuyNextRegion, false);
        // Once the next region is bought the price no longer matters; before that the wallet must
        // cover it. Otherwise the function returns false and fishing goes on to earn the rest.
        if (bought || regionSeller_->_price <= game::Money::Value()) {
            Tap(ScreenCentreOf(*regionSeller_->_root));
            return true;
        }
    }
    return false;
}

// A press and a release fed before the same frame make one tap.
void AutoPlayer::Tap(engine::Vector2 screenPoint) {
    // A hold on a fish has to end before the tap can press anew. The tap leaves pointer_ alone, so
    // the next fish is sought from the old fishing spot, not from the button.
    if (holding_) {
        engine::Input::ReleasePointer(pointer_);
        holding_ = false;
    }
    engine::Input::PressPointer(screenPoint);
    engine::Input::ReleasePointer(screenPoint);
}

std::optional<engine::Vector2> AutoPlayer::NearestFishOnScreen() const {
    const engine::Camera* camera = engine::Camera::Main();
    if (camera == nullptr) {
        return std::nullopt;
    }
    const auto width = static_cast<float>(engine::Screen::Width());
    const auto height = static_cast<float>(engine::Screen::Height());
    std::optional<engine::Vector2> best;
    float bestDistance = 0.0f;
    for (const game::FishSwim* fish : swimming_) {
        const engine::Vector3 screen = camera->WorldToScreenPoint(fish->transform().position());
        const engine::Vector2 point(screen);
        // Points behind the camera also project to screen coordinates, hence the test on z. Width
        // and height themselves are already outside, as pixels start at 0.
        if (screen.z <= 0.0f || point.x < 0.0f || point.y < 0.0f || point.x >= width ||
            point.y >= height) {
            continue;
        }
        const engine::Vector2 offset = point - pointer_;
        // The squared distance orders the fish just as the distance would, without a root.
        const float distance = glm::dot(offset, offset);
        // The UI raycast comes last, so it is made only for fish that would beat the best one so
        // far.
        if ((!best || distance < bestDistance) && !IsBlockedByUi(point)) {
            best = point;
            bestDistance = distance;
        }
    }
    return best;
}

engine::Vector2 AutoPlayer::ScreenCentreOf(const engine::GameObject& element) {
    engine::Vector3 corners[4];
    element.GetComponent<engine::RectTransform>()->GetWorldCorners(corners);
    // Corners 0 and 2 lie diagonally opposite, so their mean is the centre: (100, 50) and (300,
    // 150) give (200, 100). The element must have a RectTransform, as the pointer is used
    // unchecked.
    return engine::Vector2((corners[0] + corners[2]) * 0.5f);
}

bool AutoPlayer::IsBlockedByUi(engine::Vector2 screenPoint) const {
    runtime_.Facility<engine::UiSystem>().RaycastAll(screenPoint, uiHits_);
    // Hits on the NotReflection layer let the rod through; a single hit on another layer blocks
    // the point.
    return std::any_of(uiHits_.begin(), uiHits_.end(), [](const engine::UiRaycastResult& hit) {
        return hit.layer != engine::LayerMask::NotReflection;
    });
}

}  // namespace shoal::apps
