#include "content/scenes/StartupScene.h"

#include "content/scenes/StartupRegionLoader.h"
#include "engine/ui/Text.h"
#include "game/session/Integration.h"
#include "game/session/MoneyDisplay.h"
#include "sdk/backend/VelloraRemoteConfig.h"
#include "sdk/core/Corvane.h"

namespace shoal::content {

StartupRegionLoader& BuildStartupScene(engine::Runtime& runtime, const StartupOptions& options) {
    if (options.withSdk) {
        runtime.CreateObject("Corvane").AddComponent<sdk::Corvane>();
    }
    engine::GameObject& hud = runtime.CreateObject("Wallet");
    auto& text = hud.AddComponent<engine::Text>();
    hud.AddComponent<game::MoneyDisplay>()._text = &text;
    runtime.CreateObject("Integration").AddComponent<game::Integration>();
    auto& loader = runtime.CreateObject("StartupRegionLoader").AddComponent<StartupRegionLoader>();
    if (options.withSdk) {
        loader._startupWork.emplace_back([] { return sdk::Corvane::Initialized(); });
        // As long as the SDK waits for its configuration at most: by then it plays on what it has.
        loader._longestWaitSeconds = sdk::VelloraRemoteConfig::RequestTimeoutMs / 1000.0;
    }
    return loader;
}

}  // namespace shoal::content
