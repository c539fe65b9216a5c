/*
 * Records the model's local scale at creation, for later resets.
 */
#include "game/fishing/FishModel.h"

#include "engine/core/Transform.h"

namespace shoal::game {

void FishModel::OnCreated() {
    StartScale = transform().localScale();
}

}  // namespace shoal::game
