#pragma once

#include <vector>

#include "engine/core/SceneManager.h"

namespace shoal::content {

// The build list of the game: index 0 the start-up scene, then the regions in order.
std::vector<engine::SceneDefinition> GameBuildList();

}  // namespace shoal::content
