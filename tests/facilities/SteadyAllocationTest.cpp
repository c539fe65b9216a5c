/*
 * Measures whether a busy scene still allocates memory once it has settled. The test builds the
 * scene, plays 120 frames so that buffers can grow to the size they need, reads the allocation
 * counter, then plays another 120 frames and expects the counter not to move. The closing checks
 * on the query results guard against a silent pass in which the queries hit nothing.
 */
#include <gtest/gtest.h>

#include <vector>

#include "engine/camera/Camera.h"
#include "engine/core/GameObject.h"
#include "engine/core/Runtime.h"
#include "engine/flocking/FlockAgent.h"
#include "engine/flocking/SwimArea.h"
#include "engine/input/InputSystem.h"
#include "engine/physics/LayerMask.h"
#include "engine/physics/Physics.h"
#include "engine/physics/SphereCollider.h"
#include "engine/physics/WaterPlane.h"
#include "engine/tween/TweenSystem.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiSystem.h"
#include "tests/support/CountingAllocator.h"

namespace shoal::engine {
namespace {

// A lake at play: a swimming school with colliders, the water, a held pointer that the rod's
// queries follow, a UI overlay and a money text that fades out and back in again and again.
TEST(SteadyAllocationTest, PlayingFramesAllocateNothingOnceSteady) {
    Runtime runtime;
    GameObject& cameraObject = runtime.CreateObject("camera");
    cameraObject.SetTag(std::string(Camera::MainCameraTag));
    cameraObject.transform().SetPosition({10.0f, 20.0f, -10.0f});
    cameraObject.transform().SetRotation(math::Euler(50.0f, 0.0f, 0.0f));
    Camera& camera = cameraObject.AddComponent<Camera>();

    GameObject& water = runtime.CreateObject("water");
    water.SetLayer(LayerMask::Water);
    water.AddComponent<WaterPlane>();
    GameObject& lake = runtime.CreateObject("lake");
    lake.transform().SetPosition({0.0f, -1.0f, 0.0f});
    SwimArea& area = lake.AddComponent<SwimArea>();
    area.cellSize = 2.0f;
    area.cellCountX = 10;
    area.cellCountZ = 10;
    for (int i = 0; i < 200; ++i) {
        GameObject& fish = runtime.CreateObject("fish", &lake.transform());
        fish.SetLayer(LayerMask::Fish);
        fish.AddComponent<SphereCollider>().radius = 0.3f;
        fish.AddComponent<FlockAgent>().Spawn(area, area.RandomPosition(), false);
    }

    GameObject& canvas = runtime.CreateObject("canvas");
    canvas.AddComponent<RectTransform>();
    canvas.AddComponent<Canvas>();
    GameObject& panel = runtime.CreateObject("panel", &canvas.transform());
    panel.AddComponent<RectTransform>().sizeDelta = Vector2(300.0f, 300.0f);
    panel.transform().SetPosition({540.0f, 960.0f, 0.0f});
    panel.AddComponent<Image>();
    GameObject& icon = runtime.CreateObject("icon", &panel.transform());
    icon.AddComponent<RectTransform>();
    icon.transform().SetPosition({540.0f, 960.0f, 0.0f});
    icon.AddComponent<Image>();
    Text& money = runtime.CreateObject("money", &canvas.transform()).AddComponent<Text>();
    // The completion callback calls cycle through a reference, so cycle must outlive the frames
    // played below. A fade-out lasts 0.2 s, about 12 frames, so 120 frames go through the
    // completion path several times.
    std::function<void()> cycle = [&] {
        Tweens::Fade(money, 0.0f, 0.2f).OnComplete([&] {
            Tweens::Fade(money, 1.0f, 0.001f);
            cycle();
        });
    };
    cycle();

    // Kept outside the loop so that storage grown in the warm-up can serve the measured frames.
    std::vector<UiRaycastResult> hits;
    int mask = LayerMask::GetMask({"Water", "Fish"});
    int caught = 0;
    auto play = [&](int frames) {
        for (int frame = 0; frame < frames; ++frame) {
            // x runs from 200 to 690 in steps of 10 and starts over after 50 frames.
            Vector2 pointer(200.0f + static_cast<float>(frame % 50) * 10.0f, 700.0f);
            Input::MovePointer(pointer);
            runtime.Step(1.0f / 60.0f);
            UiEvents::System().RaycastAll(pointer, hits);
            UiEvents::System().RaycastAll({540.0f, 960.0f}, hits);
            Ray ray = camera.ScreenPointToRay(pointer);
            // Both casts must hit for the frame to count, and the second runs only after a hit on
            // the water.
            if (Physics::Raycast(ray, 1000.0f, LayerMask::MaskOf(LayerMask::Water)) &&
                Physics::SphereCast(ray, 0.5f, 10000.0f, mask)) {
                ++caught;
            }
        }
    };
    Input::PressPointer({200.0f, 700.0f});
    play(120);
    long before = support::AllocationsSoFar();
    // A counter that was not hooked in would read 0 both times and let the comparison below pass.
    ASSERT_GT(before, 0) << "the counter sees the set-up";
    play(120);
    EXPECT_EQ(support::AllocationsSoFar() - before, 0);
    // The last query of a frame is the one at the panel's centre, so hits holds the panel and the
    // icon.
    EXPECT_EQ(hits.size(), 2u);
    EXPECT_GT(caught, 0);
}

}  // namespace
}  // namespace shoal::engine
