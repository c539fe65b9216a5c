#pragma once

#include <optional>

#include "engine/core/Component.h"
#include "engine/ui/Text.h"
#include "game/session/TimeAway.h"

namespace shoal::game {

// On a launch, and on a return after a pause, shows what the opened regions earned while the
// game was away and pays it when the panel is tapped. Nothing reads the game's own clock: the
// launch uses the stored last-played stamp, a return the moment the pause began.
class TimeAwayPayer : public engine::Component {
    SHOAL_COMPONENT(TimeAwayPayer)

  public:
    engine::GameObject* _root = nullptr;
    engine::Text* _amount = nullptr;
    TimeAwayRules rules;

    // The panel's tap: pays and hides it.
    void Collect();
    double pending() const { return pending_; }

  protected:
    void OnStarted() override;
    void OnApplicationPause(bool paused) override;
    void RemapReferences(const engine::CloneMap& map) override;

  private:
    void Offer(const std::string& stamp);

    double pending_ = 0.0;
    std::optional<WallClock::time_point> pausedAt_;
};

}  // namespace shoal::game
