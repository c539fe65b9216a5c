#include "content/scenes/StartupScene.h"

#include "content/scenes/StartupRegionLoader.h"
#include "engine/ui/Text.h"
#include "game/session/Integration.h"
#include "game/session/MoneyDisplay.h"

namespace shoal::content {

StartupRegionLoader& BuildStartupScene(engine::Runtime& runtime) {
    engine::GameObject& hud = runtime.CreateObject("Wallet");
    auto& text = hud.AddComponent<engine::Text>();
    hud.AddComponent<game::MoneyDisplay>()._text = &text;
    runtime.CreateObject("Integration").AddComponent<game::Integration>();
    return runtime.CreateObject("StartupRegionLoader").AddComponent<StartupRegionLoader>();
}

}  // namespace shoal::content
