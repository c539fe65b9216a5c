#include "content/scenes/StartupRegionLoader.h"

#include <algorithm>

#include "game/session/InitScene.h"

namespace shoal::content {

void StartupRegionLoader::OnStarted() {
    StartRoutine(LoadWhenReady());
}

bool StartupRegionLoader::StartupWorkDone() const {
    return std::all_of(_startupWork.begin(), _startupWork.end(),
                       [](const std::function<bool()>& done) { return done(); });
}

engine::Routine StartupRegionLoader::LoadWhenReady() {
    if (!StartupWorkDone()) {
        co_await engine::WaitUntil{[this] { return StartupWorkDone(); }};
    }
    game::InitScene::LoadScene();
}

}  // namespace shoal::content
