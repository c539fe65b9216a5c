#pragma once

#include <cstdint>
#include <vector>

#include "engine/core/Runtime.h"

namespace shoal::engine {

class Camera;
class CameraBrain;
class VirtualCamera;

// The live cameras, virtual cameras and brains of one runtime; runs the brains after every late
// frame so they see where game code put the virtual cameras during the frame.
class CameraSystem : public RuntimeFacility, public IRuntimeSystem {
  public:
    explicit CameraSystem(Runtime& runtime);

    Camera* Main() const;
    const std::vector<Camera*>& cameras() const { return cameras_; }
    // Highest priority; on a tie the most recently enabled.
    VirtualCamera* Winner() const;

    void Add(Camera& camera);
    void Remove(Camera& camera);
    void Add(VirtualCamera& camera);
    void Remove(VirtualCamera& camera);
    void Add(CameraBrain& brain);
    void Remove(CameraBrain& brain);

    void AfterLateFrame() override;

  private:
    Runtime& runtime_;
    std::vector<Camera*> cameras_;
    std::vector<VirtualCamera*> virtualCameras_;
    std::vector<CameraBrain*> brains_;
    std::uint64_t nextEnabledOrder_ = 1;
};

}  // namespace shoal::engine
