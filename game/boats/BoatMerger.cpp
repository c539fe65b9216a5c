/*
 * Trades three boats of one lane for one boat in the next. A lane's index is also the level of its
 * boats, so lane 0 feeds lane 1 with a level 1 boat. A tap checks for a possible merge and then
 * carries it out, and Check shows or hides the button by the same test. The test runs again after
 * boat sales and merges, since both change the lanes.
 */
#include "game/boats/BoatMerger.h"

#include "engine/core/GameObject.h"
#include "game/boats/Boat.h"
#include "game/boats/BoatEllipseCase.h"
#include "game/boats/BoatFactory.h"
#include "game/boats/BoatSeller.h"
#include "game/presentation/CameraSwitcher.h"
#include "platform/Platform.h"

namespace shoal::game {
namespace {

constexpr int BoatsPerMerge = 3;

}  // namespace

void BoatMerger::Init(BoatFactory* boatFactory, CameraSwitcher* cameraSwitcher,
                      std::vector<BoatEllipseCase*> boatEllipseCases) {
    _boatFactory = boatFactory;
    _cameraSwitcher = cameraSwitcher;
    _boatEllipseCases = std::move(boatEllipseCases);
}

void BoatMerger::OnPointerClick() {
    if (TryMergeBoats()) {
        Buy();
    }
}

void BoatMerger::TryMergeTest() {
    OnPointerClick();
}

bool BoatMerger::TryMergeBoats() const {
    // Stops one short of the end, as the last lane has none to merge into. Before Init the list is
    // empty, so the answer is no and _boatFactory is not touched.
    for (int lane = 0; lane + 1 < static_cast<int>(_boatEllipseCases.size()); ++lane) {
        if (TryMergeBoat(lane)) {
            return true;
        }
    }
    return false;
}

void BoatMerger::Buy() {
    Merge();
}

void BoatMerger::Check() {
    _root->SetActive(TryMergeBoats());
}

void BoatMerger::OnEnabled() {
    PriceChanger::OnEnabled();
    // A bought boat can be the third in its lane and make a merge possible.
    BoatSeller::OnBoatSell.Subscribe(this, &BoatMerger::Check);
}

// No look to refresh: the merge button shows or hides instead of greying out.
void BoatMerger::OnStarted() {
    UpdatePrice();
    SetBlackOut();
    Check();
}

void BoatMerger::OnDisabled() {
    PriceChanger::OnDisabled();
    BoatSeller::OnBoatSell.Unsubscribe(this, &BoatMerger::Check);
}

void BoatMerger::RemapReferences(const engine::CloneMap& map) {
    PriceChanger::RemapReferences(map);
    map.Remap(_root);
}

bool BoatMerger::TryMergeBoat(int lane) const {
    const BoatEllipseCase& from = *_boatEllipseCases[static_cast<std::size_t>(lane)];
    const BoatEllipseCase& into = *_boatEllipseCases[static_cast<std::size_t>(lane + 1)];
    // Three boats are not enough by themselves: with three in lane 0 and no room in lane 1, lane 0
    // cannot merge.
    return static_cast<int>(from.boats.size()) >= BoatsPerMerge &&
           into.TryAdd(_boatFactory->dictionaryBoat.at(lane + 1));
}

void BoatMerger::Merge() {
    for (int lane = 0; lane + 1 < static_cast<int>(_boatEllipseCases.size()); ++lane) {
        if (!TryMergeBoat(lane)) {
            continue;
        }
        const int level = lane + 1;
        // The camera only ever moves out: a merge into a lower lane keeps the wider view.
        if (_cameraSwitcher->CurrentCamera() < level) {
            _cameraSwitcher->InstallCamera(level);
        }
        _boatEllipseCases[static_cast<std::size_t>(lane)]->Remove(BoatsPerMerge);
        _boatEllipseCases[static_cast<std::size_t>(level)]->AddBoat(
            _boatFactory->CreateBoat(level));
        // One merge per tap, even if the new boat completes a further set of three; Check then
        // leaves the button visible for the next tap.
        break;
    }
    platform::Platform::Sound().Play(platform::SoundEffect::Merge);
    OnBoatMerge.Raise();
    Check();
}

}  // namespace shoal::game
