#include "game/session/TimeAwayPayer.h"

#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "game/session/Level.h"
#include "game/session/Money.h"
#include "game/session/MoneyDisplayHandler.h"
#include "game/session/OpenRegionIncomer.h"
#include "platform/Platform.h"

namespace shoal::game {
namespace {

// The opened regions' saved incomes; a damaged negative one earns nothing.
double OpenedIncome() {
    double sum = 0.0;
    for (const std::string& region : Level::GetNameOpenLevel()) {
        sum += std::max(0, Level::GetIncomeByName(region));
    }
    return sum;
}

}  // namespace

void TimeAwayPayer::OnStarted() {
    Offer(platform::Platform::Prefs().GetString(OpenRegionIncomer::LastTimeInGame, ""));
}

void TimeAwayPayer::OnApplicationPause(bool paused) {
    if (paused) {
        pausedAt_ = WallClock::now();
    } else if (pausedAt_) {
        Offer(FormatSortableStamp(*pausedAt_));
        pausedAt_.reset();
    }
}

void TimeAwayPayer::Offer(const std::string& stamp) {
    const TimeAwayPay pay =
        PayForTimeAway(stamp, WallClock::now(), std::nullopt, OpenedIncome(), rules);
    if (pay.money <= 0.0) {
        if (!stamp.empty()) {
            engine::Log::Info("nothing paid for the time away: " + pay.refusal);
        }
        return;
    }
    pending_ += pay.money;
    if (_amount != nullptr) {
        _amount->text = MoneyDisplayHandler::CastMoney(static_cast<float>(pending_));
    }
    if (_root != nullptr) {
        _root->SetActive(true);
    }
}

void TimeAwayPayer::Collect() {
    if (pending_ > 0.0) {
        Money::AddMoney(static_cast<float>(pending_));
    }
    pending_ = 0.0;
    if (_root != nullptr) {
        _root->SetActive(false);
    }
}

void TimeAwayPayer::RemapReferences(const engine::CloneMap& map) {
    map.Remap(_root);
    map.Remap(_amount);
}

}  // namespace shoal::game
