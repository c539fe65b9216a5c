/*
 * Tests the mapping between screen pixels and world rays for one tagged camera, and then how a
 * brain on that camera follows virtual cameras. The second fixture builds on the first, adding the
 * brain and two views whose priorities decide which one drives the camera. Those tests change a
 * priority or switch an object off, step the runtime by a counted number of frames, and read the
 * camera's transform, so frame counts and the blend time have to stay in proportion.
 */
#include <gtest/gtest.h>

#include "engine/camera/Camera.h"
#include "engine/camera/CameraBrain.h"
#include "engine/camera/Screen.h"
#include "engine/camera/VirtualCamera.h"
#include "engine/core/GameObject.h"
#include "engine/core/Runtime.h"

namespace shoal::engine {
namespace {

void ExpectNear(Vector3 actual, Vector3 expected, float tolerance = 1e-3f) {
    EXPECT_NEAR(actual.x, expected.x, tolerance);
    EXPECT_NEAR(actual.y, expected.y, tolerance);
    EXPECT_NEAR(actual.z, expected.z, tolerance);
}

class CameraTest : public ::testing::Test {
  protected:
    CameraTest() {
        // Screen is reached through static calls, so the size set by one test could carry over to
        // the next. Setting it here gives each test 1080 by 1920, whose centre is the pixel (540,
        // 960) used below.
        Screen::SetResolution(1080, 1920);
        GameObject& object = runtime.CreateObject("Main Camera");
        object.SetTag(std::string(Camera::MainCameraTag));
        object.transform().SetPosition({0.0f, 10.0f, -10.0f});
        object.transform().SetRotation(math::Euler(45.0f, 0.0f, 0.0f));
        camera = &object.AddComponent<Camera>();
    }

    Runtime runtime;
    Camera* camera = nullptr;
};

TEST_F(CameraTest, MainIsTheLiveCameraTaggedMainCamera) {
    runtime.CreateObject("other").AddComponent<Camera>();
    EXPECT_EQ(Camera::Main(), camera);
    // The untagged camera is still live at this point, so a null result shows that it is not taken
    // as a substitute.
    camera->gameObject().SetActive(false);
    EXPECT_EQ(Camera::Main(), nullptr);
}

TEST_F(CameraTest, TheCentreRayLooksAlongTheCameraAndCornersSpanTheFieldOfView) {
    Ray centre = camera->ScreenPointToRay(Vector2(540.0f, 960.0f));
    ExpectNear(centre.direction, camera->transform().forward());
    Ray top = camera->ScreenPointToRay(Vector2(540.0f, 1920.0f));
    Ray bottom = camera->ScreenPointToRay(Vector2(540.0f, 0.0f));
    // Both pixels share the middle column and lie at the two ends of the screen's height, so the
    // angle between their rays is the vertical field of view.
    EXPECT_NEAR(math::Angle(top.direction, bottom.direction), camera->fieldOfView, 1e-2f);
    EXPECT_GT(glm::dot(top.direction, camera->transform().up()), 0.0f)
        << "screen y grows upward from the bottom-left origin";
}

TEST_F(CameraTest, ScreenPointsRoundTripThroughTheWorld) {
    for (Vector2 pixel :
         {Vector2(0.0f, 0.0f), Vector2(100.0f, 1800.0f), Vector2(1080.0f, 960.0f)}) {
        Ray ray = camera->ScreenPointToRay(pixel);
        Vector3 world = ray.GetPoint(25.0f);
        Vector3 screen = camera->WorldToScreenPoint(world);
        EXPECT_NEAR(screen.x, pixel.x, 0.05f);
        EXPECT_NEAR(screen.y, pixel.y, 0.05f);
        EXPECT_GT(screen.z, 0.0f);
        // The z that WorldToScreenPoint returned is passed back unchanged, which makes this the
        // exact inverse and recovers the depth as well as the pixel.
        ExpectNear(camera->ScreenToWorldPoint(screen), world, 1e-2f);
    }
}

TEST_F(CameraTest, PixelSizeFollowsTheScreenUnlessFixed) {
    Screen::SetResolution(540, 960);
    EXPECT_EQ(camera->pixelHeight(), 960);
    EXPECT_EQ(camera->pixelWidth(), 540);
    camera->SetPixelSize(200, 100);
    EXPECT_EQ(camera->pixelHeight(), 100);
    EXPECT_FLOAT_EQ(camera->aspect(), 2.0f);
    camera->UseScreenSize();
    EXPECT_EQ(camera->pixelHeight(), 960);
}

class VirtualCameraTest : public CameraTest {
  protected:
    // The base constructor has already run, so camera is set. The far view is created second,
    // which makes it the more recently enabled one when priorities tie.
    VirtualCameraTest() {
        brain = &camera->gameObject().AddComponent<CameraBrain>();
        brain->blendTime = 0.5f;
        nearView = &View("near", {0.0f, 5.0f, -5.0f}, 1);
        farView = &View("far", {0.0f, 20.0f, -20.0f}, 0);
    }
    VirtualCamera& View(const char* name, Vector3 at, int priority) {
        GameObject& object = runtime.CreateObject(name);
        object.transform().SetPosition(at);
        object.transform().SetRotation(math::Euler(55.0f, 0.0f, 0.0f));
        auto& view = object.AddComponent<VirtualCamera>();
        view.priority = priority;
        return view;
    }
    void Frames(int count) {
        for (int i = 0; i < count; ++i) {
            // At 0.05 seconds a frame, the half-second blend takes 10 frames.
            runtime.Step(0.05f);
        }
    }
    Vector3 CameraPosition() const { return camera->transform().position(); }

    CameraBrain* brain = nullptr;
    VirtualCamera* nearView = nullptr;
    VirtualCamera* farView = nullptr;
};

TEST_F(VirtualCameraTest, TheFirstWinnerIsTakenAtOnce) {
    Frames(1);
    EXPECT_EQ(brain->ActiveVirtualCamera(), nearView);
    ExpectNear(CameraPosition(), {0.0f, 5.0f, -5.0f});
}

TEST_F(VirtualCameraTest, ARaisedPriorityBlendsSmoothlyAndEndsOnTheNewCamera) {
    // One frame makes the near view active first. Without it the far view would be the first
    // winner and be taken at once, with no blend to observe.
    Frames(1);
    nearView->SetPriority(0);
    farView->SetPriority(1);
    Frames(5);  // halfway through the half-second blend
    EXPECT_TRUE(brain->IsBlending());
    Vector3 midway = CameraPosition();
    // The bounds lie just inside the end heights 5 and 20, so they accept different blend curves
    // but not a camera still at either end.
    EXPECT_GT(midway.y, 5.5f);
    EXPECT_LT(midway.y, 19.5f);
    // That makes 11 frames since the change, or 0.55 seconds, just past the blend time.
    Frames(6);
    EXPECT_FALSE(brain->IsBlending());
    ExpectNear(CameraPosition(), {0.0f, 20.0f, -20.0f});
    EXPECT_NEAR(math::AngleBetween(camera->transform().rotation(), farView->transform().rotation()),
                0.0f, 0.1f);
}

TEST_F(VirtualCameraTest, AllAtZeroLeavesTheMostRecentlyEnabledAndDisablingTheWinnerFallsBack) {
    Frames(1);
    nearView->SetPriority(0);
    Frames(20);
    EXPECT_EQ(brain->ActiveVirtualCamera(), farView) << "equal priorities: the later one";
    farView->gameObject().SetActive(false);
    Frames(20);
    EXPECT_EQ(brain->ActiveVirtualCamera(), nearView);
    ExpectNear(CameraPosition(), {0.0f, 5.0f, -5.0f});
}

}  // namespace
}  // namespace shoal::engine
