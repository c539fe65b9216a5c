#pragma once

#include <filesystem>
#include <vector>

#include "content/scenes/StartupScene.h"
#include "engine/core/SceneManager.h"

namespace shoal::content {

// The regions in build order (build index 1 on); each has its tuning in <name>.json.
inline constexpr const char* RegionNames[] = {"Lake1", "Lake2", "Lake3"};

// The folder of the packaged region files.
std::filesystem::path RegionsFolder();

// The build list of the game: index 0 the start-up scene, then the regions in order, each built
// from its file in `regionsFolder` (read once, here).
std::vector<engine::SceneDefinition> GameBuildList(
    const std::filesystem::path& regionsFolder = RegionsFolder(), StartupOptions startup = {});

}  // namespace shoal::content
