#include "content/scenes/StartupRegionLoader.h"

#include <algorithm>

#include <fmt/format.h>

#include "engine/core/Log.h"
#include "engine/core/Runtime.h"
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
        const double deadline = runtime().time().realtimeSinceStartup + _longestWaitSeconds;
        co_await engine::WaitUntil{[this, deadline] {
            return StartupWorkDone() || runtime().time().realtimeSinceStartup >= deadline;
        }};
        if (!StartupWorkDone()) {
            engine::Log::Warning(fmt::format(
                "the start-up work is not done after {:g} s; the game opens and it finishes in "
                "the background",
                _longestWaitSeconds));
        }
    }
    game::InitScene::LoadScene();
}

}  // namespace shoal::content
