#include "game/session/InitScene.h"

#include "engine/core/Runtime.h"
#include "game/session/Level.h"

namespace shoal::game {

void InitScene::LoadScene() {
    engine::Runtime::Current().scenes().LoadScene(Level::GetLastLevelName());
}

}  // namespace shoal::game
