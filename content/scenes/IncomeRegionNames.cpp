/*
 * Writes region names onto the income labels below its object, one frame after it is enabled.
 * Names and labels are paired by position, and a label that already has a name child is passed
 * over, so enabling it again adds no second name.
 */
#include "content/scenes/IncomeRegionNames.h"

#include <algorithm>
#include <string>
#include <vector>

#include "content/scenes/SceneKit.h"
#include "engine/core/Runtime.h"
#include "engine/core/Transform.h"
#include "engine/ui/Text.h"
#include "game/session/IncomeDisplay.h"
#include "game/session/Level.h"

namespace shoal::content {

void IncomeRegionNames::OnEnabled() {
    StartRoutine(NameNextFrame());
}

engine::Routine IncomeRegionNames::NameNextFrame() {
    co_await engine::NextFrame{};
    const std::string current = game::Level::GetCurrentLevelName();
    std::vector<std::string> names = game::Level::GetNameOpenLevel();
    // Moves the current region to the end: with Lake1, Lake2 and Lake3 open and Lake2 current, the
    // order becomes Lake1, Lake3, Lake2.
    std::erase(names, current);
    names.push_back(current);
    const auto labels = gameObject().GetComponentsInChildren<game::IncomeDisplay>();
    // Stops at the shorter list, so a surplus label stays unnamed.
    for (std::size_t i = 0; i < labels.size() && i < names.size(); ++i) {
        engine::GameObject& label = labels[i]->gameObject();
        const auto& children = label.transform().children();
        if (std::any_of(children.begin(), children.end(), [](const engine::Transform* child) {
                return child->gameObject().name() == "Region name";
            })) {
            continue;
        }
        engine::GameObject& name = UiChild(runtime(), "Region name", label, FullParent());
        auto& text = name.AddComponent<engine::Text>();
        text.text = names[i];
        text.fontSize = fontSize;
        text.alignment = engine::TextAnchor::MiddleLeft;
        text.color = {1.0f, 0.9f, 0.55f, 1.0f};
        text.raycastTarget = false;
    }
}

}  // namespace shoal::content
