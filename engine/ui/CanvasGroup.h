#pragma once

#include "engine/core/Component.h"

namespace shoal::engine {

// Settings shared by every UI element under this object: their opacity is multiplied by
// `alpha`; they take no taps unless `interactable`; they are invisible to UI queries (taps go
// through them) unless `blocksRaycasts`. A group with ignoreParentGroups stops the groups above
// it from applying.
class CanvasGroup : public Component {
    SHOAL_COMPONENT(CanvasGroup)
  public:
    float alpha = 1.0f;
    bool interactable = true;
    bool blocksRaycasts = true;
    bool ignoreParentGroups = false;
};

// What the groups above (and on) an object add up to.
struct GroupState {
    float alpha = 1.0f;
    bool interactable = true;
    bool blocksRaycasts = true;
};
class GameObject;
GroupState EffectiveGroupState(const GameObject& object);

}  // namespace shoal::engine
