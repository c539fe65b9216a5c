#include "game/session/InitScene.h"

#include "engine/core/Log.h"
#include "engine/core/Runtime.h"
#include "game/session/Level.h"

namespace shoal::game {

// A stored name that is no region of this build would leave the player in the start-up scene for
// good: a name no scene carries (a damaged store, a region renamed in an update) never loads, and
// the start-up scene itself (build indices below the first region) would reload this loader for
// ever. The first region opens instead.
void InitScene::LoadScene() {
    engine::SceneManager& scenes = engine::Runtime::Current().scenes();
    const std::string last = Level::GetLastLevelName();
    const int index = scenes.BuildIndexOf(last);
    if (index < 0) {
        engine::Log::Warning("the last region '" + last +
                             "' is not in this build; opening the first region");
        scenes.LoadScene(Level::FirstLevelBuildIndex);
        return;
    }
    if (index < Level::FirstLevelBuildIndex) {
        engine::Log::Warning("the last region '" + last +
                             "' is the start-up scene, not a region; opening the first region");
        scenes.LoadScene(Level::FirstLevelBuildIndex);
        return;
    }
    scenes.LoadScene(index);
}

}  // namespace shoal::game
