/*
 * Turns the live UI into a JSON text for the page and turns a button number from the page back
 * into a click. Both directions search the runtime's objects afresh and share one test of what
 * counts as a shown button, so nothing is cached between State and Press. The number is the game
 * object's address, which stays meaningful only while that object lives.
 */
#include "web/page/AccessibleMirror.h"

#include <nlohmann/json.hpp>

#include "engine/camera/Screen.h"
#include "engine/core/Runtime.h"
#include "engine/core/Transform.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiSystem.h"
#include "game/session/Level.h"
#include "game/session/MoneyDisplay.h"

namespace shoal::web {
namespace {

// The words of a button: its texts and those under it, in drawing order.
void CollectWords(const engine::GameObject& object, std::string& words) {
    // An inactive object ends the walk for its whole branch, while a disabled or empty text below
    // skips only its own words.
    if (!object.activeInHierarchy()) {
        return;
    }
    if (const auto* text = object.GetComponent<engine::Text>();
        text != nullptr && text->isActiveAndEnabled() && !text->text.empty()) {
        // A text `Buy` with a child text `50` gives `Buy, 50`.
        words += (words.empty() ? "" : ", ") + text->text;
    }
    for (const engine::Transform* child : object.transform().children()) {
        CollectWords(child->gameObject(), words);
    }
}

bool IsShownButton(const engine::GameObject& object) {
    return object.activeInHierarchy() && engine::UiSystem::HasClickHandler(object) &&
           object.GetComponent<engine::RectTransform>() != nullptr;
}

}  // namespace

std::string AccessibleMirror::State() const {
    nlohmann::json state;
    state["wallet"] = "";
    // When several displays have a text, the last one found wins; with none the wallet stays an
    // empty string.
    for (const game::MoneyDisplay* wallet : runtime_.FindObjectsOfType<game::MoneyDisplay>()) {
        if (wallet->_text != nullptr) {
            state["wallet"] = wallet->_text->text;
        }
    }
    state["lake"] = game::Level::GetCurrentLevelName();
    const auto& screen = runtime_.Facility<engine::ScreenState>();
    // At least 1, so the divisions below hold before the screen has a size.
    const float width = static_cast<float>(std::max(1, screen.width));
    const float height = static_cast<float>(std::max(1, screen.height));
    state["buttons"] = nlohmann::json::array();
    for (engine::RectTransform* rect : runtime_.FindObjectsOfType<engine::RectTransform>()) {
        const engine::GameObject& object = rect->gameObject();
        if (!IsShownButton(object)) {
            continue;
        }
        std::string label;
        CollectWords(object, label);
        // A button without words would have nothing to read out, so it is left out.
        if (label.empty()) {
            continue;
        }
        engine::Vector3 corners[4];
        rect->GetWorldCorners(corners);
        // Corner 0 is the bottom left and corner 2 the top right, with y growing upwards. On a
        // screen 1000 high, a button from y 100 to 200 gets y = 1 - 0.2 = 0.8 and h = 0.1.
        state["buttons"].push_back({{"id", reinterpret_cast<std::uintptr_t>(&object)},
                                    {"label", label},
                                    {"x", corners[0].x / width},
                                    {"y", 1.0f - corners[2].y / height},
                                    {"w", (corners[2].x - corners[0].x) / width},
                                    {"h", (corners[2].y - corners[0].y) / height}});
    }
    return state.dump();
}

// The number is only compared with the buttons shown now, never followed: a stale or made-up
// one presses nothing.
bool AccessibleMirror::Press(std::uintptr_t id) const {
    for (engine::RectTransform* rect : runtime_.FindObjectsOfType<engine::RectTransform>()) {
        engine::GameObject& object = rect->gameObject();
        // The button may have been hidden since State listed it, so it is tested again.
        if (reinterpret_cast<std::uintptr_t>(&object) == id && IsShownButton(object)) {
            engine::UiSystem::DeliverClick(object);
            // Leaves the loop at once, since the click may change the objects being searched.
            return true;
        }
    }
    return false;
}

}  // namespace shoal::web
