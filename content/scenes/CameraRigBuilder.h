#pragma once

#include "content/scenes/RegionData.h"
#include "engine/core/Runtime.h"

namespace shoal::engine {
class Camera;
}  // namespace shoal::engine

namespace shoal::game {
class CameraSwitcher;
}  // namespace shoal::game

namespace shoal::content {

// The main camera and one virtual camera per boat level around the lake's centre, chosen by the
// region's camera switcher.
struct CameraRig {
    engine::Camera* main = nullptr;
    game::CameraSwitcher* switcher = nullptr;
};

CameraRig BuildCameraRig(engine::Runtime& runtime, const RegionData& region,
                         engine::Transform& target);

}  // namespace shoal::content
