/*
 * Reaches the transform and runtime through the owning object, and passes enabling and routine
 * requests on to that runtime. Both need an owner, so the calls that may come before attachment
 * check for one first.
 */
#include "engine/core/Component.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Runtime.h"

namespace shoal::engine {

Transform& Component::transform() const {
    return owner_->transform();
}

Runtime& Component::runtime() const {
    return owner_->runtime();
}

void Component::SetEnabled(bool enabled) {
    if (enabled_ == enabled) {
        return;
    }
    enabled_ = enabled;
    // The new flag is already stored, so a change made while the object is inactive is remembered
    // although no step runs now.
    if (owner_ == nullptr || !owner_->activeInHierarchy() || !created_ || destroyed_) {
        return;
    }
    if (enabled && !live_) {
        runtime().Enlist(*this);
        OnEnabled();
    } else if (!enabled && live_) {
        runtime().Delist(*this);
        OnDisabled();
    }
}

RoutineHandle Component::StartRoutine(Routine routine) {
    if (owner_ == nullptr || !owner_->activeInHierarchy() || destroyed_) {
        Log::Warning(std::string("a routine of ") + std::string(TypeName()) +
                     " was not started because its object is inactive");
        // The caller gets a default handle, and the routine passed in is destroyed without being
        // started.
        return RoutineHandle();
    }
    return runtime().routines().Start(*this, std::move(routine));
}

void Component::StopAllRoutines() {
    if (owner_ != nullptr) {
        runtime().routines().StopOwnedBy(*this);
    }
}

}  // namespace shoal::engine
