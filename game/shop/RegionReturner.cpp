/*
 * Loads the scene one build index below the active one, and removes its own object in the first
 * region.
 */
#include "game/shop/RegionReturner.h"

#include "engine/core/Runtime.h"
#include "game/session/Level.h"

namespace shoal::game {

void RegionReturner::OnPointerClick() {
    LoadPreviousLevel();
}

void RegionReturner::LoadPreviousLevel() {
    engine::SceneManager& scenes = runtime().scenes();
    const int current = scenes.activeScene().buildIndex;
    // Checked here as well because LoadPreviousLevel is public and can be called without a tap.
    if (current != Level::FirstLevelBuildIndex) {
        scenes.LoadScene(current - 1);
    }
}

// The first region has nowhere to return to.
void RegionReturner::OnStarted() {
    if (runtime().scenes().activeScene().buildIndex == Level::FirstLevelBuildIndex) {
        runtime().Destroy(gameObject());
    }
}

}  // namespace shoal::game
