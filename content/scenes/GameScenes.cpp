#include "content/scenes/GameScenes.h"

#include "content/scenes/StartupScene.h"

namespace shoal::content {

std::vector<engine::SceneDefinition> GameBuildList() {
    return {{"Scenes/Startup.scene", &BuildStartupScene}};
}

}  // namespace shoal::content
