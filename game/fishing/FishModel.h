#pragma once

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "game/fishing/FishType.h"

namespace shoal::game {

// A catch model: the fish that leaps out of the water and flies to a boat, or lies in a net.
class FishModel : public engine::Component {
    SHOAL_COMPONENT(FishModel)
  public:
    FishType _fishType = FishType::Brown;
    // The local scale the model was made with; pooled models are reset to it on every reuse.
    engine::Vector3 StartScale{1.0f};

    FishType Type() const { return _fishType; }

  protected:
    void OnCreated() override;
};

}  // namespace shoal::game
