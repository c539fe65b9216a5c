/*
 * Assembles the ordered scene list: the region files are read while the list is made, but a scene
 * is built only when its callback is run with a runtime.
 */
#include "content/scenes/GameScenes.h"

#include <iterator>
#include <memory>
#include <string>

#include "content/scenes/RegionData.h"
#include "content/scenes/RegionScene.h"
#include "content/scenes/StartupScene.h"

namespace shoal::content {

std::filesystem::path RegionsFolder() {
    return std::filesystem::path(SHOAL_CONTENT_DIR) / "regions";
}

std::vector<engine::SceneDefinition> GameBuildList(const std::filesystem::path& regionsFolder,
                                                   StartupOptions startup) {
    std::vector<engine::SceneDefinition> scenes{
        {"Scenes/Startup.scene",
         [startup](engine::Runtime& runtime) { BuildStartupScene(runtime, startup); }}};
    const std::size_t regionCount = std::size(RegionNames);
    for (std::size_t index = 0; index < regionCount; ++index) {
        const std::string name = RegionNames[index];
        // Shared with the callback, which keeps the data alive after this loop and can be copied
        // without copying the region.
        auto region = std::make_shared<const RegionData>(
            LoadRegionData(regionsFolder / (name + ".json"), name));
        // False for the last region alone: with three names, index 2 gives 3 < 3.
        const bool sellsNextRegion = index + 1 < regionCount;
        // The level equals the scene's place in the list, as the start-up scene takes 0.
        scenes.push_back({"Scenes/" + name + ".scene",
                          [region, sellsNextRegion,
                           level = static_cast<std::int32_t>(index + 1)](engine::Runtime& runtime) {
                              BuildRegionScene(runtime, *region, sellsNextRegion, level);
                          }});
    }
    return scenes;
}

}  // namespace shoal::content
