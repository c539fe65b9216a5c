#pragma once

#include <optional>
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/ui/Text.h"
#include "game/session/TimeAway.h"
#include "platform/IServerClock.h"

namespace shoal::game {

// On a launch, and on a return after a pause, shows what the opened regions earned while the
// game was away and pays it when the panel is tapped. The launch measures from the stored
// last-played stamp, a return from the moment the pause began, both on the device clock; the
// backend's time, once it answers, bounds both. An offer made before that answer is lowered
// when the answer shows less time passed; what was already collected stays paid. What is offered
// and not yet collected is kept in the saved game, so that quitting, a kill or opening another
// region does not lose it: the next payer offers it again, as it stands.
class TimeAwayPayer : public engine::Component {
    SHOAL_COMPONENT(TimeAwayPayer)

  public:
    // Names the object that marks a launch as offered, so that opening another region in the
    // same run does not take the play since the launch for time away.
    static constexpr const char* LaunchMarkerName = "[TimeAwayLaunch]";
    // How often the last-played stamp is renewed during play, so that a run that ends without
    // a pause or quit (killed, crashed) is not taken for time away on the next launch.
    static constexpr double StampRenewalSeconds = 30.0;
    // The saved game's key of the pay offered and not yet collected.
    static constexpr const char* UncollectedKey = "TimeAwayUncollected";
    // Real seconds the shown amount takes to count up to the offer.
    static constexpr double CountUpSeconds = 1.2;

    engine::GameObject* _root = nullptr;
    engine::Text* _amount = nullptr;
    // Says how long the game was away and how much of it earned.
    engine::Text* _away = nullptr;
    TimeAwayRules rules;
    // The backend's clock; none leaves the time away to the device clock alone.
    platform::IServerClock* serverClock = nullptr;

    // The panel's tap: pays and hides it.
    void Collect();
    double pending() const;

  protected:
    void OnStarted() override;
    void OnFrame() override;
    void OnApplicationPause(bool paused) override;
    void RemapReferences(const engine::CloneMap& map) override;

  private:
    struct Offer {
        std::string stamp;
        double incomePerSecond = 0.0;
        double money = 0.0;
        bool serverBounded = false;
        // 0 for pay taken over from an earlier run, whose time away is not kept.
        double awaySeconds = 0.0;
        double paidSeconds = 0.0;
    };

    bool IsLaunch();
    void TakeOverUncollected();
    void OfferFrom(const std::string& stamp);
    void BoundByServerTime(WallClock::time_point serverNow);
    void ShowPending();
    void CountUp();
    void RenewStamp(WallClock::time_point now);

    std::vector<Offer> offers_;
    std::optional<WallClock::time_point> pausedAt_;
    std::optional<WallClock::time_point> stampRenewedAt_;
    double shownMoney_ = 0.0;
};

}  // namespace shoal::game
