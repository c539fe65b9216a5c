/*
 * Builds in code the boat templates and the two upgrade buttons that boat tests need.
 * MakeBoatTemplate wires a boat, its fisher, landing target and money text together, then adds the
 * fishing animator its look calls for; the result is a template to make boats from, not a boat in
 * the lake. MakeBoatUpgrades saves the levels before it creates the buttons. Both create their
 * objects in the runtime passed in, which must therefore be running first.
 */
#pragma once

#include <string>
#include <vector>

#include "FishingBuilders.h"
#include "ShopButtons.h"
#include "engine/fx/Animator.h"
#include "engine/fx/LineRenderer.h"
#include "engine/ui/Text.h"
#include "game/boats/Boat.h"
#include "game/boats/BoatFishNetAnimator.h"
#include "game/boats/BoatFisher.h"
#include "game/boats/BoatFishing.h"
#include "game/boats/BoatSpawnFishNetAnimator.h"
#include "game/boats/FinishingZone.h"
#include "game/boats/FishingLine.h"
#include "game/boats/ManFishing.h"
#include "game/fishing/AgentAdder.h"
#include "game/fishing/FishTarget.h"
#include "game/fishing/MoneyDrawer.h"
#include "game/shop/FishSeller.h"
#include "game/shop/IncomeBoost.h"

namespace shoal::game::testing {

// How a boat shows its fishing. Plain has no animator but still fishes and earns, Line and Figure
// use a fishing line, and the two nets bring up fish at fixed points.
enum class BoatLook { Plain, Line, Figure, Net, FixedNet };

// A boat template as a region's content lays one out: the boat and its fisher on the root, the
// landing target, the money text and whatever its look needs on children.
inline Boat& MakeBoatTemplate(engine::Runtime& rt, std::vector<FishIngChance> fishAll,
                              BoatLook look = BoatLook::Plain, int distanceAngle = 60) {
    engine::GameObject& root = rt.CreateTemplate("boat");
    Boat& boat = root.AddComponent<Boat>();
    BoatFisher& fisher = root.AddComponent<BoatFisher>();
    boat._boatFisher = &fisher;
    boat._distanceAngle = distanceAngle;
    boat._smoke = &MakeEffectTemplate(rt, "smoke", 0.5f);
    fisher._fishAll = std::move(fishAll);

    // Lies one unit above the boat's origin and hangs from the root, so it moves with the boat and
    // a catch can be flown to it.
    engine::GameObject& target = rt.CreateTemplate("target", &root.transform());
    target.transform().SetLocalPosition(engine::Vector3(0, 1, 0));
    fisher._fishTarget = &target.AddComponent<FishTarget>();
    fisher._fishTarget->_particleSystem =
        &rt.CreateTemplate("landing", &target.transform()).AddComponent<engine::ParticleEffect>();
    fisher._upgradeParticle =
        &rt.CreateTemplate("upgrade", &root.transform()).AddComponent<engine::ParticleEffect>();

    engine::GameObject& money = rt.CreateTemplate("money", &root.transform());
    fisher._moneyDrawer = &money.AddComponent<MoneyDrawer>();
    // Has no parent, unlike the drawer that uses it: the text is a template of its own and not a
    // part of the boat.
    fisher._moneyDrawer->_prefabMoney =
        &rt.CreateTemplate("money text").AddComponent<engine::Text>();
    fisher._moneyDrawer->_time = 1.0f;
    fisher._moneyDrawer->_height = 1.0f;
    fisher._moneyDrawer->_percentHideTime = 0.5f;

    // Takes the base type so that the plain line and the figure share one setup. The last line
    // hands the animator to the fisher, which is how it joins the fishing cycle.
    auto addLine = [&](BoatFishing& animator) {
        engine::GameObject& line = rt.CreateTemplate("line", &root.transform());
        FishingLine& fishingLine = line.AddComponent<FishingLine>();
        fishingLine._lineRenderer = &line.AddComponent<engine::LineRenderer>();
        engine::GameObject& zone = rt.CreateTemplate("zone", &root.transform());
        // Five units along z from the boat, so the line has a visible length. With a zone length
        // of 2, landing points lie from 0 to 2 in x and from -2 to 2 in z around this spot.
        zone.transform().SetLocalPosition(engine::Vector3(0, 0, 5));
        fishingLine._fishArea = &zone.AddComponent<FinishingZone>();
        fishingLine._fishArea->_fishZoneLenght = 2.0f;
        animator._fishingLine = &fishingLine;
        animator._fishTarget = fisher._fishTarget;
        // A catch flies for half a second; tests of the flight choose their waiting times by this.
        animator._transformMover._time = 0.5f;
        fisher._boatFishingAnimator.push_back(&animator);
    };
    auto addNet = [&](BoatFishNetAnimator& net) {
        net._animator = &root.AddComponent<engine::Animator>();
        // Two points, so a net holds two fish at a time, side by side at x 0 and 1 and half a unit
        // above the boat.
        for (int i = 0; i < 2; ++i) {
            engine::GameObject& point = rt.CreateTemplate("net fish", &root.transform());
            point.transform().SetLocalPosition(engine::Vector3(static_cast<float>(i), 0.5f, 0));
            point.SetActive(false);  // a fixed net's own fish, hidden until the net is up
            net._spawnFishPoint.push_back(&point.transform());
        }
        fisher._boatFishingAnimator.push_back(&net);
    };
    switch (look) {
        case BoatLook::Plain:
            break;
        case BoatLook::Line:
            addLine(root.AddComponent<BoatFishing>());
            break;
        case BoatLook::Figure: {
            // Goes through the same line setup as a plain line, but needs an Animator as well to
            // show the cast.
            ManFishing& man = root.AddComponent<ManFishing>();
            man._animator = &root.AddComponent<engine::Animator>();
            addLine(man);
            break;
        }
        case BoatLook::Net:
            addNet(root.AddComponent<BoatFishNetAnimator>());
            break;
        case BoatLook::FixedNet:
            addNet(root.AddComponent<BoatSpawnFishNetAnimator>());
            break;
    }
    return boat;
}

// The two buttons whose levels the boats read, at the given saved levels of region Lake1.
struct BoatUpgrades {
    FishSeller* fishSeller = nullptr;
    IncomeBoost* incomeBoost = nullptr;
};

inline BoatUpgrades MakeBoatUpgrades(engine::Runtime& rt, int fishLevel, float fishAddByLevel,
                                     int boostLevel, float speedByLevel) {
    // The keys end in the region's name, so the levels count for Lake1 only. They are saved before
    // the buttons exist, so it does not matter how early a button reads its level.
    platform::Platform::Prefs().SetInt("FishSellerLake1", fishLevel);
    platform::Platform::Prefs().SetInt("IncomeBoostLake1", boostLevel);
    BoatUpgrades upgrades;
    upgrades.fishSeller = &MakeShopButton<FishSeller>(rt, "fish button");
    upgrades.fishSeller->_fishAddByLevel = fishAddByLevel;
    // A lake with nothing left to buy, so the button has an adder to ask.
    upgrades.fishSeller->Init(nullptr, &rt.CreateObject("no fish").AddComponent<AgentAdder>());
    upgrades.incomeBoost = &MakeShopButton<IncomeBoost>(rt, "boost button");
    upgrades.incomeBoost->_speedByLevel = speedByLevel;
    return upgrades;
}

}  // namespace shoal::game::testing
