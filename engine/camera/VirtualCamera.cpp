/*
 * Registers the camera with its runtime's CameraSystem when it is enabled and withdraws it when it
 * is disabled.
 */
#include "engine/camera/VirtualCamera.h"

#include "engine/camera/CameraSystem.h"
#include "engine/core/Runtime.h"

namespace shoal::engine {

void VirtualCamera::OnEnabled() {
    runtime().Facility<CameraSystem>().Add(*this);
}

void VirtualCamera::OnDisabled() {
    runtime().Facility<CameraSystem>().Remove(*this);
}

}  // namespace shoal::engine
