/*
 * Folds the group settings on an object and its ancestors into one state while walking up the
 * parent chain. Alphas multiply and the two flags are ANDed, so a single false on the path wins.
 * Graphic takes its drawn alpha from the result, UiSystem its raycast blocking.
 */
#include "engine/ui/CanvasGroup.h"

#include "engine/core/GameObject.h"
#include "engine/core/Runtime.h"
#include "engine/core/Transform.h"

namespace shoal::engine {

GroupState EffectiveGroupState(const GameObject& object) {
    GroupState state;
    for (const GameObject* current = &object; current != nullptr;
         current = current->transform().parent() != nullptr
                       ? &current->transform().parent()->gameObject()
                       : nullptr) {
        bool stop = false;
        // Asked for every graphic of every frame: the lists answer without a type test.
        Runtime& runtime = current->runtime();
        const bool listed = current->activeInHierarchy();
        for (const auto& component : current->components()) {
            const auto* group = listed ? runtime.AsListed<CanvasGroup>(*component)
                                       : dynamic_cast<const CanvasGroup*>(component.get());
            if (group == nullptr || !group->enabled()) {
                continue;
            }
            // Two nested groups at 0.5 leave an alpha of 0.25.
            state.alpha *= group->alpha;
            state.interactable = state.interactable && group->interactable;
            state.blocksRaycasts = state.blocksRaycasts && group->blocksRaycasts;
            // Only noted here: other groups on the same object still count, whatever their order.
            stop = stop || group->ignoreParentGroups;
        }
        if (stop) {
            break;
        }
    }
    return state;
}

}  // namespace shoal::engine
