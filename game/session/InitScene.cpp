#include "game/session/InitScene.h"

#include "engine/core/Log.h"
#include "engine/core/Runtime.h"
#include "game/session/Level.h"

namespace shoal::game {

// A stored name that no scene of this build carries (a damaged store, a region renamed in an
// update) would leave the player in the start-up scene for good: the first region opens instead.
void InitScene::LoadScene() {
    engine::SceneManager& scenes = engine::Runtime::Current().scenes();
    const std::string last = Level::GetLastLevelName();
    if (scenes.BuildIndexOf(last) < 0) {
        engine::Log::Warning("the last region '" + last +
                             "' is not in this build; opening the first region");
        scenes.LoadScene(Level::FirstLevelBuildIndex);
        return;
    }
    scenes.LoadScene(last);
}

}  // namespace shoal::game
