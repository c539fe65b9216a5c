/*
 * Exercises fishing by pointer from the screen point to the landed fish. A held pointer gives a
 * ray; the ray places the trail above the water and sweeps for a fish; a catch is paid at once,
 * the fish goes to the respawn pool, and its model flies to a chosen boat before returning to the
 * spawner. SetUp wires real components together, so tests place fish and boats with FishAt and
 * BoatAt and then press with HoldAt. The ray through Centre falls straight down the y axis, so a
 * fish close to that axis is under the pointer.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "BoatBuilders.h"
#include "engine/camera/VirtualCamera.h"
#include "engine/fx/TrailRenderer.h"
#include "engine/input/InputSystem.h"
#include "engine/physics/Physics.h"
#include "engine/physics/WaterPlane.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasScaler.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "game/boats/BoatEllipseMoverCreator.h"
#include "game/boats/BoatFactory.h"
#include "game/fishing/FishRespawner.h"
#include "game/fishing/PlayerFishingRod.h"
#include "game/presentation/CameraPositionController.h"
#include "game/presentation/CameraSwitcher.h"

namespace shoal::game {
namespace {

using engine::Vector3;

// A lake seen straight down from 20 units up, screen up along +z: the screen's centre is over
// the world origin.
class PlayerFishingRodTest : public testing::LakeFixture {
  protected:
    static constexpr engine::Vector2 Centre{540.0f, 960.0f};

    void SetUp() override {
        StartRegion([](engine::Runtime&) {});
        engine::Camera& camera = testing::MakeMainCamera(*runtime, Vector3(0, 20, 0));
        // The view direction is parallel to the usual up axis, which would leave the roll
        // undefined, so +z is passed as the up direction.
        camera.transform().SetRotation(
            engine::math::LookRotation(Vector3(0, -1, 0), engine::axis::Forward));
        engine::GameObject& water = runtime->CreateObject("water");
        water.SetLayer(engine::LayerMask::Water);
        water.AddComponent<engine::WaterPlane>();

        // The numbers 5, 8 and 20 are what a catch of each kind pays, and the tests recognise a
        // catch by them: a brown and a clown fish make 13.
        brown = &testing::MakeFishTemplate(*runtime, FishType::Brown, 5,
                                           testing::MakeCatchModel(*runtime, FishType::Brown));
        clown = &testing::MakeFishTemplate(*runtime, FishType::Clown, 8,
                                           testing::MakeCatchModel(*runtime, FishType::Clown));
        tuna = &testing::MakeFishTemplate(*runtime, FishType::Tune, 20,
                                          testing::MakeCatchModel(*runtime, FishType::Tune));
        brown->SaveOpenType();
        clown->SaveOpenType();
        tuna->SaveOpenType();
        MakeRespawnPool();
        spawner = &testing::MakeFishSpawner(*runtime);

        // Lanes 0 and 2 land brown fish, lane 1 clown fish; nobody lands tuna.
        upgrades = testing::MakeBoatUpgrades(*runtime, 0, 0.3f, 0, 0.02f);
        // The position in this list is the lane number that CreateBoat receives.
        factory._boats = {&testing::MakeBoatTemplate(*runtime, {{brown, 1.0f}}),
                          &testing::MakeBoatTemplate(*runtime, {{clown, 1.0f}}),
                          &testing::MakeBoatTemplate(*runtime, {{brown, 1.0f}})};
        // The parts are joined in order of dependence: spawner and upgrades go into the factory,
        // the factory into the lanes, and the lanes with the spawner into the rod.
        factory.Init(spawner, upgrades.incomeBoost, upgrades.fishSeller);
        lanes = &runtime->CreateObject("lanes").AddComponent<BoatEllipseMoverCreator>();
        lanes->_settings.resize(3);  // still lanes: boats stay where a test puts them
        lanes->Init(&factory);

        rod = &runtime->CreateObject("rod").AddComponent<PlayerFishingRod>();
        rod->_trail = &runtime->CreateObject("trail").AddComponent<engine::TrailRenderer>();
        rod->_cameraSwitcher = MakeCameras(camera);
        rod->_moneyDrawer = &runtime->CreateObject("money").AddComponent<MoneyDrawer>();
        rod->_moneyDrawer->_prefabMoney =
            &runtime->CreateTemplate("money text").AddComponent<engine::Text>();
        rod->_moneyDrawer->_time = 1.0f;
        rod->Init(lanes->Lanes(), spawner);
        // Lets the new components start before a test adds fish or boats.
        Frames(1);
    }

    // Caught fish are collected in FishRespawner::pool, where a test can count them. With none
    // coming back, a fish cannot be caught a second time and spoil the sums.
    void MakeRespawnPool() {
        engine::GameObject& lake = runtime->CreateObject("respawn");
        auto& respawner = lake.AddComponent<FishRespawner>();
        respawner._agentAdder = &lake.AddComponent<AgentAdder>();
        respawner._swimArea = &testing::MakeSwimArea(*runtime, Vector3(-10, -3, -10), 1, 20, 3, 20);
        respawner._speedReSpawnCurve = engine::AnimationCurve::Constant(0, 1, 0);  // none come back
    }

    // Camera 0 at distance 5, camera 1 twice as far.
    CameraSwitcher* MakeCameras(engine::Camera& main) {
        auto& switcher = runtime->CreateObject("cameras").AddComponent<CameraSwitcher>();
        engine::GameObject& target = runtime->CreateObject("camera target");
        for (float distance : {5.0f, 10.0f}) {
            engine::GameObject& object = runtime->CreateObject("virtual camera");
            // The object stays inactive while its components are added and their fields filled, so
            // that nothing becomes active with a missing target or camera.
            object.SetActive(false);
            auto& placement = object.AddComponent<CameraPositionController>();
            placement._target = &target.transform();
            placement._main = &main;
            placement._distant = distance;
            auto& virtualCamera = object.AddComponent<engine::VirtualCamera>();
            object.SetActive(true);
            // The position in this list is the number InstallCamera takes.
            switcher._cameraCase.push_back({&virtualCamera, &placement});
        }
        return &switcher;
    }

    FishSwim& FishAt(const FishSwim& kind, Vector3 position) {
        return runtime->Instantiate(kind, position, engine::math::Identity());
    }

    // The boat is moved first and then added to its lane, because the rod looks for boats through
    // the lanes. The lane must be 0 to 2; at() throws for anything beyond.
    Boat& BoatAt(int lane, Vector3 position) {
        Boat* boat = factory.CreateBoat(lane);
        boat->transform().SetPosition(position);
        lanes->movers.at(static_cast<std::size_t>(lane)).boatEllipseCase.AddBoat(boat);
        return *boat;
    }

    // The pointer is still down when this returns, so later calls of Frames go on fishing until a
    // test releases it.
    void HoldAt(engine::Vector2 screenPoint, int physicsSteps) {
        engine::Input::PressPointer(screenPoint);
        Frames(physicsSteps);
    }

    // Without an argument the search passes over inactive objects, so models already given back
    // are not counted.
    std::vector<FishModel*> FlyingModels() const {
        return spawner->gameObject().GetComponentsInChildren<FishModel>();
    }

    FishSwim* brown = nullptr;
    FishSwim* clown = nullptr;
    FishSwim* tuna = nullptr;
    FishSpawner* spawner = nullptr;
    testing::BoatUpgrades upgrades;
    BoatFactory factory;
    BoatEllipseMoverCreator* lanes = nullptr;
    PlayerFishingRod* rod = nullptr;
};

struct WaterCase {
    const char* name;
    // The angle between the ray and the vertical: 0 looks straight down, and larger values look
    // more along the surface.
    float degreesFromNormal;
};

class WaterPointTest : public PlayerFishingRodTest,
                       public ::testing::WithParamInterface<WaterCase> {};

TEST_P(WaterPointTest, LiesOnTheRayTrailHeightAboveTheWater) {
    const float a = GetParam().degreesFromNormal * engine::math::Deg2Rad;
    const engine::Ray ray(Vector3(0, 10, 0), Vector3(std::sin(a), -std::cos(a), 0));
    // The rod is asked directly, with no frame in between, so physics is given the current
    // transforms first.
    engine::Physics::SyncTransforms();
    const std::optional<Vector3> point = rod->FindWaterPoint(ray);
    ASSERT_TRUE(point);
    // The ray starts 10 above the water and so meets it after 10 / cos a: 10 units straight down,
    // 20 units at sixty degrees.
    const Vector3 hit = ray.GetPoint(10.0f / std::cos(a));
    EXPECT_NEAR(point->y, 7.0f, 1e-3f);
    // Being 7 above the water means going back 7 / cos a along the ray, which is 14 at sixty
    // degrees.
    EXPECT_NEAR(glm::distance(*point, hit), 7.0f / std::cos(a), 1e-3f);
    // Height and distance would also fit points beside the ray. A dot product of 1 shows that the
    // point lies on the ray, before the hit.
    EXPECT_NEAR(glm::dot(glm::normalize(hit - *point), ray.direction), 1.0f, 1e-5f);
}

INSTANTIATE_TEST_SUITE_P(Angles, WaterPointTest,
                         ::testing::Values(WaterCase{"StraightDown", 0.0f},
                                           WaterCase{"SixtyDegreesFourteenBack", 60.0f}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(PlayerFishingRodTest, ARayThatMissesTheWaterHasNoWaterPoint) {
    engine::Physics::SyncTransforms();
    EXPECT_FALSE(rod->FindWaterPoint(engine::Ray(Vector3(0, 10, 0), Vector3(0, 1, 0))));
}

TEST_F(PlayerFishingRodTest, HoldingStillCatchesOneFishPerPhysicsStepAndFliesItToABoat) {
    Boat& boat = BoatAt(0, Vector3(8, 0, 0));
    // The brown fish lies higher and directly on the ray, so a sweep from above meets it before
    // the clown fish.
    FishAt(*brown, Vector3(0, 0.3f, 0));
    FishAt(*clown, Vector3(0.1f, 0.2f, 0.1f));
    HoldAt(Centre, 1);
    EXPECT_EQ(Money::Value(), 5.0f) << "the first fish the sweep reaches";
    EXPECT_NEAR(glm::distance(rod->_trail->transform().position(), Vector3(0, 7, 0)), 0.0f, 1e-4f);
    Frames(1);
    EXPECT_EQ(Money::Value(), 13.0f) << "the next step finds the next fish";
    Frames(1);
    // No third fish is left, so the money stays at 5 + 8 while the pointer is still held.
    EXPECT_EQ(Money::Value(), 13.0f);
    EXPECT_EQ(FishRespawner::pool->Count(), 2);
    ASSERT_EQ(FlyingModels().size(), 2u);
    auto texts = rod->_moneyDrawer->gameObject().GetComponentsInChildren<engine::Text>();
    EXPECT_EQ(texts.size(), 2u);

    Frames(55);  // the flights of 1 s each
    EXPECT_TRUE(FlyingModels().empty()) << "given back once landed";
    // Both fish land on this boat. It lands brown fish, and for the clown fish, which no present
    // boat lands, it is the nearest boat of the highest occupied lane.
    EXPECT_EQ(boat.Fisher()->FishTarget()->_particleSystem->playCount(), 2);
}

TEST_F(PlayerFishingRodTest, AFishFlyingToABoatThatIsMergedAwayGoesBackToTheSpawner) {
    BoatAt(0, Vector3(8, 0, 0));
    FishAt(*brown, Vector3(0, 0.3f, 0));
    HoldAt(Centre, 1);
    engine::Input::ReleasePointer(Centre);
    Frames(10);
    ASSERT_EQ(FlyingModels().size(), 1u);
    // Takes away the lane's single boat while the model is still in the air, leaving the flight
    // without its goal.
    lanes->movers.front().boatEllipseCase.Remove(1);
    Frames(2);
    EXPECT_TRUE(FlyingModels().empty());
    // The payment is made at the catch, so losing the boat does not take it back.
    EXPECT_EQ(Money::Value(), 5.0f);
}

TEST_F(PlayerFishingRodTest, AWaterSurfaceInFrontOfAFishHidesIt) {
    BoatAt(0, Vector3(8, 0, 0));
    // The water surface is at height 0, so at -5 the fish is directly under the pointer but behind
    // the surface.
    FishAt(*brown, Vector3(0, -5, 0));
    HoldAt(Centre, 3);
    EXPECT_EQ(Money::Value(), 0.0f);
    EXPECT_NEAR(glm::distance(rod->_trail->transform().position(), Vector3(0, 7, 0)), 0.0f, 1e-4f)
        << "the trail still follows";
}

TEST_F(PlayerFishingRodTest, NothingIsCaughtWhileThePointerIsUp) {
    BoatAt(0, Vector3(8, 0, 0));
    FishAt(*brown, Vector3(0, 0.3f, 0));
    // Press and release both come before the first frame, so no physics step sees the pointer
    // down.
    engine::Input::PressPointer(Centre);
    engine::Input::ReleasePointer(Centre);
    Frames(3);
    EXPECT_EQ(Money::Value(), 0.0f);
}

TEST_F(PlayerFishingRodTest, TheCatchRadiusDoublesWithTheCameraDistance) {
    BoatAt(0, Vector3(8, 0, 0));
    // Beside the ray: out of reach of a 0.5 sweep, within reach of a 1.0 sweep.
    FishAt(*brown, Vector3(1.0f, 0.3f, 0));
    HoldAt(Centre, 2);
    EXPECT_EQ(Money::Value(), 0.0f);
    // The pointer is still held, so the wider sweep of the second camera reaches the fish in the
    // next frame: distance 10 instead of 5 turns 0.5 into 1.0.
    rod->_cameraSwitcher->InstallCamera(1);
    Frames(1);
    EXPECT_EQ(Money::Value(), 5.0f);
}

TEST_F(PlayerFishingRodTest, APointerOverTheUiNeverFishesButMoneyTextsDoNotBlock) {
    BoatAt(0, Vector3(8, 0, 0));
    FishAt(*brown, Vector3(0, 0.3f, 0));
    engine::GameObject& canvas = runtime->CreateObject("canvas");
    canvas.AddComponent<engine::RectTransform>();
    canvas.AddComponent<engine::CanvasScaler>();
    canvas.AddComponent<engine::Canvas>();
    engine::GameObject& panel = runtime->CreateObject("panel", &canvas.transform());
    panel.SetLayer(engine::LayerMask::UI);
    panel.AddComponent<engine::RectTransform>().sizeDelta = engine::Vector2(200, 200);
    // The panel is 200 units square and centred on the pointer, so it lies between the pointer and
    // the lake.
    panel.transform().SetPosition(Vector3(Centre, 0));
    panel.AddComponent<engine::Image>();
    HoldAt(Centre, 2);
    EXPECT_EQ(Money::Value(), 0.0f);
    // The panel stays where it is and changes its layer alone, so the layer must be what decides
    // whether it blocks fishing.
    panel.SetLayer(engine::LayerMask::NotReflection);
    Frames(1);
    EXPECT_EQ(Money::Value(), 5.0f);
}

TEST_F(PlayerFishingRodTest, AFishGoesToTheNearestBoatOfTheLanesThatLandItsKind) {
    BoatAt(0, Vector3(10, 0, 0));
    Boat& nearLane0 = BoatAt(0, Vector3(0, 0, 6));
    BoatAt(1, Vector3(1, 0, 0));  // nearest, but lands clown fish only
    Boat& lane2 = BoatAt(2, Vector3(0, 0, -6));
    // From z = 1 the lane 0 boat is 5 away along z and the lane 2 boat 7. From z = -1 this is
    // reversed, and from 0 both are 6 away.
    EXPECT_EQ(rod->ChooseBoat(*brown, Vector3(0, 7, 1)), &nearLane0);
    EXPECT_EQ(rod->ChooseBoat(*brown, Vector3(0, 7, -1)), &lane2);
    EXPECT_EQ(rod->ChooseBoat(*brown, Vector3(0, 7, 0)), &nearLane0) << "a tie: the lower lane";
}

TEST_F(PlayerFishingRodTest, AKindNoBoatLandsGoesToTheNearestBoatOnTheHighestOccupiedLane) {
    BoatAt(0, Vector3(1, 0, 0));  // nearest of all, but not on the highest lane
    Boat& far = BoatAt(1, Vector3(20, 0, 0));
    Boat& left = BoatAt(1, Vector3(-15, 0, 0));
    Boat& right = BoatAt(1, Vector3(15, 0, 0));
    // Each of the first three points is 1 unit along x from the boat expected, so every boat of
    // lane 1 is chosen once.
    EXPECT_EQ(rod->ChooseBoat(*tuna, Vector3(-14, 0, 0)), &left);
    EXPECT_EQ(rod->ChooseBoat(*tuna, Vector3(19, 0, 0)), &far);
    EXPECT_EQ(rod->ChooseBoat(*tuna, Vector3(14, 0, 0)), &right);
    // Left and right are both 15 away and left was added first. The lane 0 boat, 1 unit away, is
    // still passed over.
    EXPECT_EQ(rod->ChooseBoat(*tuna, Vector3(0, 0, 0)), &left) << "a tie: the earlier boat";
}

TEST_F(PlayerFishingRodTest, WithoutABoatTheFishIsPaidAndItsModelGoesBackAtOnce) {
    EXPECT_EQ(rod->ChooseBoat(*brown, Vector3(0)), nullptr);
    FishAt(*brown, Vector3(0, 0.3f, 0));
    HoldAt(Centre, 1);
    EXPECT_EQ(Money::Value(), 5.0f);
    EXPECT_TRUE(FlyingModels().empty());
    // Passing true counts inactive objects as well, which shows that the model was kept for reuse
    // and not destroyed.
    EXPECT_EQ(spawner->gameObject().GetComponentsInChildren<FishModel>(true).size(), 1u);
}

}  // namespace
}  // namespace shoal::game
