/*
 * Checks which camera of a region is in use and where each camera stands. CameraSwitcher keeps an
 * index per region in prefs and gives the chosen virtual camera priority 1 and the rest 0.
 * CameraPositionController places its camera from a target, a distance, an elevation and a
 * heading. The switching tests load a lake scene through StartIn, while the last two build a
 * single camera by hand and read its position at once.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "GameFixture.h"
#include "engine/camera/Camera.h"
#include "engine/camera/Screen.h"
#include "engine/camera/VirtualCamera.h"
#include "game/presentation/CameraPositionController.h"
#include "game/presentation/CameraSwitcher.h"

namespace shoal::game {
namespace {

class CameraTest : public testing::GameFixture {
  protected:
    // Two regions, each with a row of three cameras around a lake centre at (1, 0, 2).
    void StartIn(int buildIndex) {
        auto lake = [this](engine::Runtime& rt) {
            // The builder runs again on each load of a lake, so pointers to the previous scene's
            // cameras are dropped first. The switcher pointer is replaced in the same way.
            cameras.clear();
            auto& main = rt.CreateObject("Main Camera").AddComponent<engine::Camera>();
            engine::GameObject& centre = rt.CreateObject("Centre");
            centre.transform().SetPosition({1.0f, 0.0f, 2.0f});
            switcher = &rt.CreateObject("Cameras").AddComponent<CameraSwitcher>();
            for (int i = 0; i < 3; ++i) {
                engine::GameObject& camera = rt.CreateObject("Camera" + std::to_string(i));
                auto& placement = camera.AddComponent<CameraPositionController>();
                placement._target = &centre.transform();
                placement._main = &main;
                // Distances of 5, 10 and 15: the higher the index, the further out the camera.
                placement._distant = 5.0f * static_cast<float>(i + 1);
                auto& virtualCamera = camera.AddComponent<engine::VirtualCamera>();
                switcher->_cameraCase.push_back({&virtualCamera, &placement});
                cameras.push_back(&virtualCamera);
            }
        };
        // Index 0 is the empty startup scene, so StartIn takes 1 or 2 for the lakes.
        runtime->scenes().SetBuildList({{"Scenes/Startup.scene", {}},
                                        {"Scenes/Lake1.scene", lake},
                                        {"Scenes/Lake2.scene", lake}});
        runtime->Boot();
        runtime->scenes().LoadScene(buildIndex);
        Frames(2);
    }

    std::vector<int> Priorities() const {
        std::vector<int> priorities;
        for (const engine::VirtualCamera* camera : cameras) {
            priorities.push_back(camera->Priority());
        }
        return priorities;
    }

    CameraSwitcher* switcher = nullptr;
    std::vector<engine::VirtualCamera*> cameras;
};

TEST_F(CameraTest, RegionNeverMergedStartsWithTheNearestCamera) {
    StartIn(1);
    EXPECT_EQ(switcher->CurrentCamera(), 0);
    EXPECT_EQ(Priorities(), (std::vector<int>{1, 0, 0}));
}

TEST_F(CameraTest, SavedIndexBelongsToItsRegion) {
    prefs.SetInt("CurrentCameraLake2", 2);
    StartIn(1);
    // Saves under Lake1's key only. Lake2 then opens with its own 2, and going back to Lake1 finds
    // the 1 stored here.
    switcher->InstallCamera(1);
    EXPECT_EQ(prefs.GetInt("CurrentCameraLake1"), 1);
    EXPECT_EQ(Priorities(), (std::vector<int>{0, 1, 0}));
    runtime->scenes().LoadScene(2);
    Frames(2);
    EXPECT_EQ(switcher->CurrentCamera(), 2);
    EXPECT_EQ(Priorities(), (std::vector<int>{0, 0, 1}));
    runtime->scenes().LoadScene(1);
    Frames(2);
    EXPECT_EQ(switcher->CurrentCamera(), 1);
}

TEST_F(CameraTest, NextCameraPastTheLastLeavesNoCameraInUse) {
    StartIn(1);
    switcher->NextCamera();
    switcher->NextCamera();
    EXPECT_EQ(Priorities(), (std::vector<int>{0, 0, 1}));
    // The index is not held at the last camera: it becomes 3, one past the row, and is saved like
    // that. No entry matches it, so each priority is 0.
    switcher->NextCamera();
    EXPECT_EQ(switcher->CurrentCamera(), 3);
    EXPECT_EQ(prefs.GetInt("CurrentCameraLake1"), 3);
    EXPECT_EQ(Priorities(), (std::vector<int>{0, 0, 0}));
}

TEST_F(CameraTest, PositionControllerScalesTheDistanceWithTheScreenHeight) {
    runtime->Facility<engine::ScreenState>();  // the screen exists before the region loads
    engine::Screen::SetResolution(540, 960);
    StartIn(1);
    auto* first = switcher->CameraCase()[0].CameraPositionController();
    auto* third = switcher->CameraCase()[2].CameraPositionController();
    // 540 by 960 is half of the 1080 by 1920 at which the tests below get the plain distance, so 5
    // becomes 2.5 and 15 becomes 7.5.
    EXPECT_FLOAT_EQ(first->CurrentDistant(), 2.5f);
    EXPECT_FLOAT_EQ(third->CurrentDistant(), 7.5f);
}

TEST_F(CameraTest, PositionStandsBehindTheTargetAtTheElevationAndCanFaceAlongTheHeading) {
    auto& main = runtime->CreateObject("Main Camera").AddComponent<engine::Camera>();
    main.SetPixelSize(1080, 1920);
    engine::GameObject& centre = runtime->CreateObject("Centre");
    centre.transform().SetPosition({1.0f, 0.0f, 2.0f});
    engine::GameObject& camera = runtime->CreateObject("Camera");
    camera.transform().SetEulerAngles({30.0f, 77.0f, 0.0f});
    // Inactive while the component is added and its fields are filled in. Activating it is what
    // places the camera, so the target and main camera must be set by then.
    camera.SetActive(false);
    auto& placement = camera.AddComponent<CameraPositionController>();
    placement._target = &centre.transform();
    placement._main = &main;
    placement._fixY = true;
    camera.SetActive(true);

    const engine::Vector3 position = camera.transform().position();
    EXPECT_NEAR(position.x, 1.0f, 1e-5f);
    // The angle is measured from the vertical: the height is the distance over its tangent, here 5
    // / tan(55) = 3.5. With no heading the camera stands 5 behind the target along -z.
    EXPECT_NEAR(position.y, 5.0f / std::tan(55.0f * engine::math::Deg2Rad), 1e-5f);
    EXPECT_NEAR(position.z, 2.0f - 5.0f, 1e-5f);
    const engine::Vector3 euler = camera.transform().eulerAngles();
    // Only the yaw is replaced, 77 by 0; the pitch of 30 set by hand stays.
    EXPECT_NEAR(euler.x, 30.0f, 1e-3f);
    EXPECT_NEAR(std::fmod(euler.y + 360.0f, 360.0f), 0.0f, 1e-3f) << "faces along +z";
}

TEST_F(CameraTest, StretchAndHeadingMoveTheCameraRoundTheTarget) {
    auto& main = runtime->CreateObject("Main Camera").AddComponent<engine::Camera>();
    main.SetPixelSize(1080, 1920);
    engine::GameObject& centre = runtime->CreateObject("Centre");
    engine::GameObject& camera = runtime->CreateObject("Camera");
    camera.SetActive(false);
    auto& placement = camera.AddComponent<CameraPositionController>();
    placement._target = &centre.transform();
    placement._main = &main;
    placement._angleRotation = 90.0f;
    placement._angle = 45.0f;
    placement._multiplierX = 2.0f;
    camera.SetActive(true);
    const engine::Vector3 position = camera.transform().position();
    // A heading of 90 degrees carries the camera from -z round to +x, where the stretch doubles 5
    // to 10. The height, 5 / tan(45) = 5, comes from the distance before the stretch.
    EXPECT_NEAR(position.x, 10.0f, 1e-4f);
    EXPECT_NEAR(position.y, 5.0f, 1e-4f);
    EXPECT_NEAR(position.z, 0.0f, 1e-4f);
}

}  // namespace
}  // namespace shoal::game
