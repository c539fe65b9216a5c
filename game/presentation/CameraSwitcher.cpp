/*
 * Keeps one camera index, restores it from the region's preferences at start and turns it into
 * priorities. InstallCamera and NextCamera both change the index, save it and reapply the
 * priorities.
 */
#include "game/presentation/CameraSwitcher.h"

#include "engine/camera/VirtualCamera.h"
#include "game/presentation/CameraPositionController.h"
#include "game/session/CustomPrefs.h"

namespace shoal::game {

void CameraSwitcher::InstallCamera(int index) {
    _currentCamera = index;
    // Before OnStarted the camera list is empty, so this does nothing then; the saved index is
    // what startup picks up.
    SetCurrentCamera();
    SaveCurrentCamera();
}

void CameraSwitcher::NextCamera() {
    _currentCamera += 1;
    SaveCurrentCamera();
    SetCurrentCamera();
}

// An index past the last camera leaves every camera at priority 0.
void CameraSwitcher::SetCurrentCamera() {
    for (std::size_t i = 0; i < _virtualCameras.size(); ++i) {
        // Every camera is written, so the one used before drops back to 0.
        _virtualCameras[i]->SetPriority(static_cast<int>(i) == _currentCamera ? 1 : 0);
    }
}

void CameraSwitcher::SaveCurrentCamera() {
    CustomPrefs::SetIntLevel(CurrentSaveCamera, _currentCamera);
}

void CameraSwitcher::OnStarted() {
    _currentCamera = CustomPrefs::GetIntLevel(CurrentSaveCamera, 0);
    // The list copies pointers out of _cameraCase in the same order, so an index means the same
    // camera in both.
    _virtualCameras.clear();
    for (const game::CameraCase& camera : _cameraCase) {
        _virtualCameras.push_back(camera.VirtualCamera());
    }
    SetCurrentCamera();
}

void CameraSwitcher::RemapReferences(const engine::CloneMap& map) {
    for (game::CameraCase& camera : _cameraCase) {
        map.Remap(camera._virtualCamera);
        map.Remap(camera._cameraPositionController);
    }
}

}  // namespace shoal::game
