#include <gtest/gtest.h>

#include <atomic>
#include <cstdlib>
#include <new>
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

namespace {
std::atomic<long> allocations{0};
}  // namespace

// The replacements below pair malloc with free; GCC, seeing the replaced operators inlined into
// the library's new and delete expressions, takes the pair for a mismatch.
#if defined(__GNUC__) && !defined(__clang__)
#pragma GCC diagnostic ignored "-Wmismatched-new-delete"
#endif

// Counts every allocation of this test program. All the plain forms are replaced together, so a
// sanitizer never sees its own allocation freed by ours or the other way round.
namespace {
void* Allocate(std::size_t size) noexcept {
    allocations.fetch_add(1, std::memory_order_relaxed);
    return std::malloc(size == 0 ? 1 : size);
}
void* AllocateOrThrow(std::size_t size) {
    if (void* memory = Allocate(size)) {
        return memory;
    }
    throw std::bad_alloc();
}
}  // namespace

void* operator new(std::size_t size) {
    return AllocateOrThrow(size);
}
void* operator new[](std::size_t size) {
    return AllocateOrThrow(size);
}
void* operator new(std::size_t size, const std::nothrow_t&) noexcept {
    return Allocate(size);
}
void* operator new[](std::size_t size, const std::nothrow_t&) noexcept {
    return Allocate(size);
}
void operator delete(void* memory) noexcept {
    std::free(memory);
}
void operator delete[](void* memory) noexcept {
    std::free(memory);
}
void operator delete(void* memory, std::size_t) noexcept {
    std::free(memory);
}
void operator delete[](void* memory, std::size_t) noexcept {
    std::free(memory);
}
void operator delete(void* memory, const std::nothrow_t&) noexcept {
    std::free(memory);
}
void operator delete[](void* memory, const std::nothrow_t&) noexcept {
    std::free(memory);
}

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
    std::function<void()> cycle = [&] {
        Tweens::Fade(money, 0.0f, 0.2f).OnComplete([&] {
            Tweens::Fade(money, 1.0f, 0.001f);
            cycle();
        });
    };
    cycle();

    std::vector<UiRaycastResult> hits;
    int mask = LayerMask::GetMask({"Water", "Fish"});
    int caught = 0;
    auto play = [&](int frames) {
        for (int frame = 0; frame < frames; ++frame) {
            Vector2 pointer(200.0f + static_cast<float>(frame % 50) * 10.0f, 700.0f);
            Input::MovePointer(pointer);
            runtime.Step(1.0f / 60.0f);
            UiEvents::System().RaycastAll(pointer, hits);
            UiEvents::System().RaycastAll({540.0f, 960.0f}, hits);
            Ray ray = camera.ScreenPointToRay(pointer);
            if (Physics::Raycast(ray, 1000.0f, LayerMask::MaskOf(LayerMask::Water)) &&
                Physics::SphereCast(ray, 0.5f, 10000.0f, mask)) {
                ++caught;
            }
        }
    };
    Input::PressPointer({200.0f, 700.0f});
    play(120);
    long before = allocations.load();
    ASSERT_GT(before, 0) << "the counter sees the set-up";
    play(120);
    EXPECT_EQ(allocations.load() - before, 0);
    EXPECT_EQ(hits.size(), 2u);
    EXPECT_GT(caught, 0);
}

}  // namespace
}  // namespace shoal::engine
