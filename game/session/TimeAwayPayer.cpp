/*
 * Gathers offers of pay for time away in offers_ and settles them together in Collect. OnStarted
 * restores the uncollected sum and, once per run, offers from the saved stamp; a resume offers
 * from the moment of the pause. OnFrame renews the stamp and cuts waiting offers to the server's
 * time when that arrives. Changes to the offers end in ShowPending, which brings panel, text and
 * saved key into line with pending(), while CountUp moves only the shown number.
 */
#include "game/session/TimeAwayPayer.h"

#include <algorithm>
#include <cmath>
#include <numeric>
#include <string>

#include <fmt/format.h>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Runtime.h"
#include "engine/core/Time.h"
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

WallClock::time_point DeviceNow() {
    return platform::Platform::DeviceClock().Now();
}

}  // namespace

void TimeAwayPayer::OnStarted() {
    // Must run before OfferFrom, whose ShowPending writes the new total over the saved key; pay
    // left from an earlier run would be lost.
    TakeOverUncollected();
    if (!IsLaunch()) {
        return;
    }
    if (serverClock != nullptr) {
        serverClock->Request();
    }
    // Read before RenewStamp overwrites it. The server may not have answered yet; the offer then
    // stays unbounded until OnFrame can lower it.
    OfferFrom(platform::Platform::Prefs().GetString(OpenRegionIncomer::LastTimeInGame, ""));
    // The stamp is used up: the next launch measures from now, not again from the same stamp.
    RenewStamp(DeviceNow());
}

// Bounded already when it was offered, or never to be: it stays as it was offered.
void TimeAwayPayer::TakeOverUncollected() {
    const float money = platform::Platform::Prefs().GetFloat(UncollectedKey, 0.0f);
    if (std::isfinite(money) && money > 0.0f) {
        // Marked as bounded because its stamp is empty: BoundByServerTime would fail to parse it
        // and cut the pay to 0.
        offers_.push_back({"", 0.0, static_cast<double>(money), true});
    }
    ShowPending();
}

// True once per run: the first call leaves a marker object that outlives scene changes, so asking
// again gives false.
bool TimeAwayPayer::IsLaunch() {
    if (runtime().Find(LaunchMarkerName) != nullptr) {
        return false;
    }
    runtime().DontDestroyOnLoad(runtime().CreateObject(LaunchMarkerName));
    return true;
}

void TimeAwayPayer::OnFrame() {
    CountUp();
    const WallClock::time_point now = DeviceNow();
    // The middle test catches a device clock set back; without it no stamp would be written until
    // the clock had passed the old time again.
    if (!stampRenewedAt_ || now < *stampRenewedAt_ ||
        now - *stampRenewedAt_ >= std::chrono::duration<double>(StampRenewalSeconds)) {
        RenewStamp(now);
    }
    if (serverClock == nullptr) {
        return;
    }
    // Polled every frame, so that the answer is in before a return from the background asks.
    const auto serverNow = serverClock->Now();
    const bool waiting = std::any_of(offers_.begin(), offers_.end(),
                                     [](const Offer& offer) { return !offer.serverBounded; });
    if (serverNow && waiting) {
        BoundByServerTime(*serverNow);
    }
}

void TimeAwayPayer::OnApplicationPause(bool paused) {
    if (paused) {
        pausedAt_ = DeviceNow();
    } else if (pausedAt_) {
        // The saved stamp would not do here, since OpenRegionIncomer writes it on resume too and
        // may already have replaced it with the time of return.
        OfferFrom(FormatSortableStamp(*pausedAt_));
        pausedAt_.reset();
    }
}

void TimeAwayPayer::OfferFrom(const std::string& stamp) {
    std::optional<WallClock::time_point> serverNow;
    if (serverClock != nullptr) {
        serverNow = serverClock->Now();
    }
    const double income = OpenedIncome();
    const TimeAwayPay pay = PayForTimeAway(stamp, DeviceNow(), serverNow, income, rules);
    if (pay.money <= 0.0) {
        if (!stamp.empty()) {
            engine::Log::Info("nothing paid for the time away: " + pay.refusal);
        }
        return;
    }
    // Stamp and income are kept so that a late server answer can be worked out from the same
    // figures.
    offers_.push_back({stamp, income, pay.money, serverNow.has_value(), pay.seconds,
                       std::min(pay.seconds, rules.capSeconds)});
    ShowPending();
}

// The answer came after the offer: the offer falls to what the server saw pass, never rises.
void TimeAwayPayer::BoundByServerTime(WallClock::time_point serverNow) {
    const WallClock::time_point now = DeviceNow();
    for (Offer& offer : offers_) {
        if (offer.serverBounded) {
            continue;
        }
        offer.serverBounded = true;
        // Device time has moved on since the offer, so the new result can also be higher; the
        // comparison below takes it only when lower.
        const TimeAwayPay bounded =
            PayForTimeAway(offer.stamp, now, serverNow, offer.incomePerSecond, rules);
        if (bounded.money < offer.money) {
            engine::Log::Info(fmt::format(
                "the backend's time lowers the pay for time away from {:.0f} to {:.0f}{}",
                offer.money, bounded.money, bounded.refusal.empty() ? "" : ": " + bounded.refusal));
            offer.money = bounded.money;
            offer.awaySeconds = bounded.seconds;
            offer.paidSeconds = std::min(bounded.seconds, rules.capSeconds);
        }
    }
    std::erase_if(offers_, [](const Offer& offer) { return offer.money <= 0.0; });
    ShowPending();
}

double TimeAwayPayer::pending() const {
    return std::accumulate(offers_.begin(), offers_.end(), 0.0,
                           [](double sum, const Offer& offer) { return sum + offer.money; });
}

void TimeAwayPayer::ShowPending() {
    const double money = pending();
    if (_root != nullptr) {
        // A panel that comes up counts from nothing; a lowered offer counts on from below.
        if (!_root->activeSelf()) {
            shownMoney_ = 0.0;
        }
        _root->SetActive(money > 0.0);
    }
    // A shown 900 drops to 300 at once when the offer is cut to 300, and to 0 after Collect.
    shownMoney_ = std::min(shownMoney_, money);
    if (_away != nullptr) {
        double away = 0.0;
        double paid = 0.0;
        for (const Offer& offer : offers_) {
            away += offer.awaySeconds;
            paid += offer.paidSeconds;
        }
        _away->text = AwayText(away, paid);
    }
    CountUp();
    auto& prefs = platform::Platform::Prefs();
    if (money > 0.0) {
        prefs.SetFloat(UncollectedKey, static_cast<float>(money));
    } else if (prefs.HasKey(UncollectedKey)) {
        prefs.DeleteKey(UncollectedKey);
    }
}

void TimeAwayPayer::CountUp() {
    const double money = pending();
    if (shownMoney_ < money) {
        // A share of the total per frame, in unscaled time: 600 pending and a 0.1 s frame give a
        // step of 50.
        const double step = money * engine::Time::UnscaledDeltaTime() / CountUpSeconds;
        shownMoney_ = std::min(money, shownMoney_ + step);
    }
    if (_amount != nullptr) {
        _amount->text = MoneyDisplayHandler::CastMoney(static_cast<float>(shownMoney_));
    }
}

void TimeAwayPayer::RenewStamp(WallClock::time_point now) {
    OpenRegionIncomer::SaveLastTimeInGame(now);
    stampRenewedAt_ = now;
}

void TimeAwayPayer::Collect() {
    const double money = pending();
    // Cleared once the total is read, so that ShowPending hides the panel and deletes the saved
    // key, and a second tap finds nothing to pay.
    offers_.clear();
    if (money > 0.0) {
        Money::AddMoney(static_cast<float>(money));
        platform::Platform::Sound().Play(platform::SoundEffect::TimeAwayPay);
    }
    ShowPending();
}

void TimeAwayPayer::RemapReferences(const engine::CloneMap& map) {
    map.Remap(_root);
    map.Remap(_amount);
    map.Remap(_away);
}

}  // namespace shoal::game
