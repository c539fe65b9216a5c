/*
 * Assembles one region's scene in an order set by what each part needs: the lake, the fleet built
 * from it, the cameras that take the lanes' transform, the screen, then the rod and tester that
 * link to the screen. The main builders hand their results on in small structs, and later steps
 * copy the pointers they need into components. The Level component is wired after these parts, and
 * the presentation builder takes it in turn.
 */
#include "content/scenes/RegionScene.h"

#include "content/scenes/AdRewardsBuilder.h"
#include "content/scenes/CameraRigBuilder.h"
#include "content/scenes/CelebrationBuilder.h"
#include "content/scenes/FleetBuilder.h"
#include "content/scenes/LakeBuilder.h"
#include "content/scenes/MuteButtonBuilder.h"
#include "content/scenes/PresentationBuilder.h"
#include "content/scenes/RegionUiBuilder.h"
#include "content/scenes/SceneKit.h"
#include "engine/fx/TrailRenderer.h"
#include "engine/ui/Canvas.h"
#include "game/boats/BoatEllipseMoverCreator.h"
#include "game/fishing/PlayerFishingRod.h"
#include "game/fishing/SwimAreaPositioner.h"
#include "game/session/CorvaneStart.h"
#include "game/session/GameTester.h"
#include "game/session/Level.h"

namespace shoal::content {
namespace {

// Needs the finished cameras and screen: the rod keeps the camera switcher and the drawer that
// shows the player's money texts.
game::PlayerFishingRod& BuildRod(engine::Runtime& runtime, const RegionData& region,
                                 const CameraRig& cameras, const RegionUi& ui) {
    engine::GameObject& object = runtime.CreateObject("PlayerFishingRod");
    auto& rod = object.AddComponent<game::PlayerFishingRod>();
    rod._trail = &Child(runtime, "Trail", object).AddComponent<engine::TrailRenderer>();
    rod._heightTrail = region.rod.heightTrail;
    rod._radius = region.rod.radius;
    rod._transformMover._time = region.rod.flightTime;
    rod._transformMover._heightFlyFish = region.rod.flightHeight;
    rod._cameraSwitcher = cameras.switcher;
    rod._moneyDrawer = ui.playerMoneyTexts;
    rod._drawOffset = region.rod.drawOffset;
    return rod;
}

// Gives the tester the same four button components that Level receives, so both work on one set of
// objects.
void BuildTester(engine::Runtime& runtime, const RegionUi& ui) {
    auto& tester = runtime.CreateObject("GameTester").AddComponent<game::GameTester>();
    tester._boatSeller = ui.boatSeller;
    tester._incomeBoost = ui.incomeBoost;
    tester._fishSeller = ui.fishSeller;
    tester._boatMerger = ui.boatMerger;
}

}  // namespace

void BuildRegionScene(engine::Runtime& runtime, const RegionData& region, bool sellsNextRegion,
                      std::int32_t levelNumber) {
    Lake lake = BuildLake(runtime, region);
    Fleet fleet = BuildFleet(runtime, region, lake);
    // The fleet is built from the lake, yet the lake's positioner needs the fleet's lanes, so this
    // link can be set only once both exist.
    lake.positioner->_boatEllipseMoverCreator = fleet.lanes;
    CameraRig cameras = BuildCameraRig(runtime, region, fleet.lanes->transform());
    RegionUi ui = BuildRegionUi(runtime, region, sellsNextRegion);
    // Takes the canvas object, so it cannot move above BuildRegionUi.
    BuildAdRewards(runtime, ui.canvas->gameObject());
    game::PlayerFishingRod& rod = BuildRod(runtime, region, cameras, ui);
    BuildTester(runtime, ui);

    // Made last: its wiring reaches every part above when the scene's objects are created.
    auto& level = runtime.CreateObject("Level").AddComponent<game::Level>();
    level._boatFactory._boats = fleet.boatTemplates;
    level._ellipseMoverCreator = fleet.lanes;
    level._boatSeller = ui.boatSeller;
    level._boatMerger = ui.boatMerger;
    level._fishSeller = ui.fishSeller;
    level._incomeBoost = ui.incomeBoost;
    level._cameraSwitcher = cameras.switcher;
    level._playerFishingRod = &rod;
    level._fishSpawner = lake.spawner;
    level._agentAdder = lake.agentAdder;
    level._fishOpener = ui.fishOpener;
    // Receives the level by reference and so has to follow its creation.
    BuildPresentation(runtime, region, lake, fleet, ui, level);
    BuildCelebration(runtime, region, fleet, ui);
    // Over the tutorial's shade and every cover: the sound can be turned off from the first
    // screen on.
    BuildMuteButton(runtime, ui.canvas->gameObject());
    // Level here is a plain number field of CorvaneStart, not the Level component wired above.
    runtime.CreateObject("CorvaneStart").AddComponent<game::CorvaneStart>().Level = levelNumber;
}

}  // namespace shoal::content
