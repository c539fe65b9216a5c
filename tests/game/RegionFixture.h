/*
 * Builds a small region in code so that tests can run a Level together with its boats, fish,
 * cameras and shop. RegionScene turns a RegionLayout into a scene builder, which creates the
 * objects, wires their fields by hand and writes their addresses into a RegionParts. RegionTest
 * lists that builder as the second scene, boots the runtime and steps it until the region has
 * started. A test changes layout, and sets extra if it needs more objects, before it calls
 * StartRegion, and reads parts afterwards.
 */
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "GameFixture.h"
#include "ShopButtons.h"
#include "engine/camera/Camera.h"
#include "engine/camera/VirtualCamera.h"
#include "engine/core/GameObject.h"
#include "engine/core/Runtime.h"
#include "engine/flocking/FlockAgent.h"
#include "engine/flocking/FlockPopulation.h"
#include "engine/flocking/SwimArea.h"
#include "engine/ui/Text.h"
#include "game/boats/Boat.h"
#include "game/boats/BoatEllipseMoverCreator.h"
#include "game/boats/BoatFisher.h"
#include "game/boats/BoatMerger.h"
#include "game/boats/BoatSeller.h"
#include "game/fishing/AgentAdder.h"
#include "game/fishing/FishModel.h"
#include "game/fishing/FishOpener.h"
#include "game/fishing/FishSpawner.h"
#include "game/fishing/FishSwim.h"
#include "game/fishing/PlayerFishingRod.h"
#include "game/presentation/CameraPositionController.h"
#include "game/presentation/CameraSwitcher.h"
#include "game/session/Level.h"
#include "game/shop/FishSeller.h"
#include "game/shop/IncomeBoost.h"

namespace shoal::game::testing {

// What a test region holds: lanes (one boat level each) with their start counts, the arc and
// pay of the boats per level, and the fish groups the fish seller can buy.
struct RegionLayout {
    // The length of this list sets the number of lanes, cameras and boat templates. The two lists
    // below must be at least as long, since they are read with at(): a fourth start count alone
    // makes at(3) throw std::out_of_range while the scene is built.
    std::vector<int> startBoats{0, 0, 0};
    std::vector<int> distanceAngle{60, 60, 60};
    std::vector<float> moneyPerSecond{1.0f, 3.0f, 9.0f};
    // With the defaults the fish adder gets one starting entry of 1 clown and one purchasable
    // entry of 2 dories. Zero here leaves the purchasable list empty.
    int purchasableFishGroups = 1;
    int fishPerGroup = 2;
};

// The region's parts, for the test to look at once the scene is built.
struct RegionParts {
    // These pointers are borrowed from the scene. They are null until the builder runs and are
    // filled anew on every run, so a copy taken before the region is loaded again does not follow
    // the change.
    Level* level = nullptr;
    BoatSeller* boatSeller = nullptr;
    BoatMerger* boatMerger = nullptr;
    FishSeller* fishSeller = nullptr;
    IncomeBoost* incomeBoost = nullptr;
    CameraSwitcher* cameraSwitcher = nullptr;
    BoatEllipseMoverCreator* lanes = nullptr;
    AgentAdder* agentAdder = nullptr;
    FishOpener* fishOpener = nullptr;
    std::vector<engine::VirtualCamera*> virtualCameras;
    engine::SwimArea* swimArea = nullptr;

    // Lanes count from 0. The scene builder fills the creator's _settings but not its movers, so a
    // lane can be asked for only after the creator has made them. An unknown number throws from
    // at(), and so does a negative one, because the cast turns it into a huge index.
    BoatEllipseCase& Lane(int number) const {
        return lanes->movers.at(static_cast<std::size_t>(number)).boatEllipseCase;
    }
    int BoatsOn(int number) const { return static_cast<int>(Lane(number).boats.size()); }
};

// A fish kind of the lake: its catch model and its swimming template.
inline FishSwim& MakeFishKind(engine::Runtime& rt, FishType type, int price) {
    auto& model = rt.CreateTemplate(FishTypeName(type) + "Model").AddComponent<FishModel>();
    model._fishType = type;
    engine::GameObject& fishObject = rt.CreateTemplate(FishTypeName(type));
    auto& fish = fishObject.AddComponent<FishSwim>();
    // The agent sits on the same template as the fish. Callers pass Agent() on to the fish group
    // lists, so the agent is wired before the fish is returned.
    fish._agent = &fishObject.AddComponent<engine::FlockAgent>();
    fish._catchModel = &model;
    fish._fishType = type;
    fish._price = price;
    return fish;
}

// The builder of a region scene wired by its Level, one camera per lane.
inline std::function<void(engine::Runtime&)> RegionScene(RegionLayout layout, RegionParts* parts) {
    // The layout is captured by value, so later edits to the caller's copy have no effect on this
    // builder. The parts are captured as a pointer, so the RegionParts must outlive the scene list
    // that keeps the builder.
    return [layout, parts](engine::Runtime& rt) {
        *parts = RegionParts{};
        engine::GameObject& cameraObject = rt.CreateObject("Main Camera");
        cameraObject.SetTag(std::string(engine::Camera::MainCameraTag));
        auto& mainCamera = cameraObject.AddComponent<engine::Camera>();
        engine::GameObject& lake = rt.CreateObject("Lake");

        parts->cameraSwitcher = &rt.CreateObject("Cameras").AddComponent<CameraSwitcher>();
        for (std::size_t i = 0; i < layout.startBoats.size(); ++i) {
            engine::GameObject& camera = rt.CreateObject("Camera" + std::to_string(i));
            auto& placement = camera.AddComponent<CameraPositionController>();
            placement._target = &lake.transform();
            placement._main = &mainCamera;
            // Three lanes give 5, 10 and 15, half the _length of 10, 20 and 30 that the lane
            // settings get further down.
            placement._distant = 5.0f * static_cast<float>(i + 1);
            auto& virtualCamera = camera.AddComponent<engine::VirtualCamera>();
            // Both lists grow in the same pass, so one index picks the same camera in the switcher
            // and in virtualCameras.
            parts->cameraSwitcher->_cameraCase.push_back({&virtualCamera, &placement});
            parts->virtualCameras.push_back(&virtualCamera);
        }

        FishSwim& clown = MakeFishKind(rt, FishType::Clown, 5);
        FishSwim& dory = MakeFishKind(rt, FishType::Dory, 12);
        parts->swimArea = &rt.CreateObject("SwimArea").AddComponent<engine::SwimArea>();
        parts->agentAdder = &rt.CreateObject("Fish").AddComponent<AgentAdder>();
        parts->agentAdder->_swimArea = parts->swimArea;
        parts->agentAdder->_default.push_back({clown.Agent(), 1});
        // Every purchasable entry uses the dory template, so groups differ from the starting fish
        // by kind and a test can tell a bought fish from the clown.
        for (int i = 0; i < layout.purchasableFishGroups; ++i) {
            parts->agentAdder->_agents.push_back({dory.Agent(), layout.fishPerGroup});
        }

        engine::GameObject& panel = rt.CreateObject("NewFishPanel");
        parts->fishOpener = &panel.AddComponent<FishOpener>();
        // The part that gets hidden is a child. The panel object that carries the FishOpener stays
        // active, so the opener can still show the child later.
        parts->fishOpener->_root = &rt.CreateObject("Panel", &panel.transform());
        parts->fishOpener->_root->SetActive(false);
        parts->fishOpener->_fishNameDisplay =
            &rt.CreateObject("Name", &panel.transform()).AddComponent<engine::Text>();
        parts->fishOpener->_price =
            &rt.CreateObject("Price", &panel.transform()).AddComponent<engine::Text>();
        // These are the two kinds made above. A kind added to the purchasable groups needs a
        // display here too if the panel is to have a model for it.
        for (FishType type : {FishType::Clown, FishType::Dory}) {
            engine::GameObject& display =
                rt.CreateObject("Display" + FishTypeName(type), &panel.transform());
            // The display carries a FishModel of its own, matched by type; it is not the catch
            // model that MakeFishKind made.
            display.AddComponent<FishModel>()._fishType = type;
            display.SetActive(false);
            parts->fishOpener->_fishModels.push_back(display.GetComponent<FishModel>());
        }

        auto& creator = rt.CreateObject("Lanes").AddComponent<BoatEllipseMoverCreator>();
        parts->lanes = &creator;
        Level& level = rt.CreateObject("Level").AddComponent<Level>();
        parts->level = &level;
        // The lane setting and the boat template are added in the same pass, so index n in
        // _settings and index n in _boats belong together: boats of level n go with lane n.
        for (std::size_t lane = 0; lane < layout.startBoats.size(); ++lane) {
            BoatEllipseSetting setting;
            setting._length = 10.0f * static_cast<float>(lane + 1);
            setting._xLenght = 1.0f;
            setting._yLenght = 1.0f;
            setting._speed = 0.1f;
            setting._startBoatCount = layout.startBoats[lane];
            creator._settings.push_back(setting);

            engine::GameObject& boatObject = rt.CreateTemplate("Boat" + std::to_string(lane));
            auto& boat = boatObject.AddComponent<Boat>();
            auto& fisher = boatObject.AddComponent<BoatFisher>();
            boat._boatFisher = &fisher;
            boat._distanceAngle = layout.distanceAngle.at(lane);
            fisher._moneyPerSecond = layout.moneyPerSecond.at(lane);
            // Both kinds are listed for every boat level, so what sets the levels apart in this
            // scene is their angle and their pay. The pointers lead to the templates made above.
            fisher._fishAll.push_back({&clown, 1.0f});
            fisher._fishAll.push_back({&dory, 2.0f});
            level._boatFactory._boats.push_back(&boat);
        }

        parts->boatSeller = &MakeShopButton<BoatSeller>(rt, "BoatButton");
        parts->boatMerger = &MakeShopButton<BoatMerger>(rt, "MergeButton");
        // As with the fish panel, a child is hidden while the merge button's own object stays
        // active and keeps its component running.
        parts->boatMerger->_root = &rt.CreateObject("MergeRoot", &parts->boatMerger->transform());
        parts->boatMerger->_root->SetActive(false);
        parts->fishSeller = &MakeShopButton<FishSeller>(rt, "FishButton");
        parts->incomeBoost = &MakeShopButton<IncomeBoost>(rt, "BoostButton");

        auto& rod = rt.CreateObject("Rod").AddComponent<PlayerFishingRod>();
        rod._cameraSwitcher = parts->cameraSwitcher;

        // The level is wired last because it points to parts made throughout this function.
        // Filling fields after AddComponent is in time for the region's start, which comes in the
        // frame after the load.
        level._ellipseMoverCreator = &creator;
        level._boatSeller = parts->boatSeller;
        level._boatMerger = parts->boatMerger;
        level._fishSeller = parts->fishSeller;
        level._incomeBoost = parts->incomeBoost;
        level._cameraSwitcher = parts->cameraSwitcher;
        level._playerFishingRod = &rod;
        level._fishSpawner = &rt.CreateObject("Spawner").AddComponent<FishSpawner>();
        level._agentAdder = parts->agentAdder;
        level._fishOpener = parts->fishOpener;
        // MakeShopButton fills in the visuals and the two sprites but no prices, so the growth
        // factor is set here for the three buttons that use it.
        parts->fishSeller->_priceIncrease = 2.0f;
        parts->incomeBoost->_priceIncrease = 2.0f;
        parts->boatSeller->_priceIncrease = 2.0f;
    };
}

// A test in one region scene ("Lake1", build index 1) built from `layout`.
class RegionTest : public GameFixture {
  protected:
    void StartRegion() {
        // RegionScene is called here, while the lambda is being made, so this is the moment the
        // layout is copied. In contrast, extra is looked up through this when the scene loads.
        auto region = [this, build = RegionScene(layout, &parts)](engine::Runtime& rt) {
            build(rt);
            // An empty std::function would throw when called, hence the test. Running it after
            // build lets it use the filled parts.
            if (extra) {
                extra(rt);
            }
        };
        // The empty startup scene takes index 0, so the region gets build index 1 and is entered
        // by a real scene load after Boot.
        runtime->scenes().SetBuildList(
            {{"Scenes/Startup.scene", {}}, {"Scenes/Lake1.scene", region}});
        runtime->Boot();
        runtime->scenes().LoadScene(1);
        Frames(2);  // the load ends the first frame, the region starts in the second
    }

    // The lanes are counted from the fixture's present layout, not from the builder's copy.
    // Lengthening startBoats after StartRegion would ask for lanes that were not built, and Lane
    // would throw.
    std::vector<int> BoatCounts() const {
        std::vector<int> counts;
        for (std::size_t lane = 0; lane < layout.startBoats.size(); ++lane) {
            counts.push_back(parts.BoatsOn(static_cast<int>(lane)));
        }
        return counts;
    }

    RegionLayout layout;
    RegionParts parts;
    // More objects of the region scene, built after the region's own.
    std::function<void(engine::Runtime&)> extra;
};

}  // namespace shoal::game::testing
