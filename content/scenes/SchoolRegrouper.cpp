#include "content/scenes/SchoolRegrouper.h"

#include "engine/core/Transform.h"
#include "engine/flocking/FlockAgent.h"
#include "engine/flocking/FlockPopulation.h"
#include "engine/flocking/SwimArea.h"

namespace shoal::content {

void SchoolRegrouper::OnEnabled() {
    StartRoutine(RegroupNextFrame());
}

engine::Routine SchoolRegrouper::RegroupNextFrame() {
    co_await engine::NextFrame{};
    auto* area = gameObject().GetComponent<engine::SwimArea>();
    if (area == nullptr) {
        co_return;
    }
    for (engine::FlockAgent* agent : gameObject().GetComponentsInChildren<engine::FlockAgent>()) {
        if (agent->isActiveAndEnabled() && agent->area() == nullptr) {
            agent->Spawn(*area, agent->transform().position(), false);
        }
    }
}

}  // namespace shoal::content
