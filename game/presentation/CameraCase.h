#pragma once

namespace shoal::engine {
class VirtualCamera;
}  // namespace shoal::engine

namespace shoal::game {

class CameraPositionController;

// One camera of a region's row: the virtual camera and what places it.
struct CameraCase {
    engine::VirtualCamera* _virtualCamera = nullptr;
    game::CameraPositionController* _cameraPositionController = nullptr;

    engine::VirtualCamera* VirtualCamera() const { return _virtualCamera; }
    game::CameraPositionController* CameraPositionController() const {
        return _cameraPositionController;
    }
};

}  // namespace shoal::game
