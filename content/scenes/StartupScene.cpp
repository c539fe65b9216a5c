#include "content/scenes/StartupScene.h"

#include "engine/ui/Text.h"
#include "game/session/MoneyDisplay.h"

namespace shoal::content {

void BuildStartupScene(engine::Runtime& runtime) {
    engine::GameObject& hud = runtime.CreateObject("Wallet");
    auto& text = hud.AddComponent<engine::Text>();
    hud.AddComponent<game::MoneyDisplay>()._text = &text;
}

}  // namespace shoal::content
