#pragma once

#include <vector>

#include "engine/core/Component.h"
#include "game/presentation/CameraCase.h"

namespace shoal::game {

// Chooses the region's camera by index (one per boat level, nearest first) and keeps the index
// per region. Blending is the virtual-camera facility's: the camera in use gets priority 1.
class CameraSwitcher : public engine::Component {
    SHOAL_COMPONENT(CameraSwitcher)
  public:
    static constexpr const char* CurrentSaveCamera = "CurrentCamera";

    std::vector<game::CameraCase> _cameraCase;

    const std::vector<game::CameraCase>& CameraCase() const { return _cameraCase; }
    int CurrentCamera() const { return _currentCamera; }

    void InstallCamera(int index);
    // No upper bound: past the last camera no camera has priority.
    void NextCamera();
    void SetCurrentCamera();
    void SaveCurrentCamera();

  protected:
    void OnStarted() override;
    void RemapReferences(const engine::CloneMap& map) override;

  private:
    std::vector<engine::VirtualCamera*> _virtualCameras;
    int _currentCamera = 0;
};

}  // namespace shoal::game
