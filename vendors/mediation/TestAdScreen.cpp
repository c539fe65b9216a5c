#include "vendors/mediation/TestAdScreen.h"

#include <cmath>

#include <fmt/format.h>

#include "engine/core/Runtime.h"
#include "vendors/common/StandInScreen.h"

namespace shoal::vendors {
namespace {

constexpr int kSortingOrder = 1000;  // over every canvas of the game
constexpr engine::Color kBackground{0.08f, 0.1f, 0.16f, 0.97f};
constexpr engine::Color kCard{0.2f, 0.32f, 0.55f, 1.0f};
constexpr engine::Vector2 kCentre{0.5f, 0.5f};
constexpr engine::Vector2 kBottom{0.5f, 0.0f};

// Rounds up, so 4.2 s left shows as 5 and the count does not reach 0 before the time is up.
int SecondsLeft(double total, double elapsed) {
    return static_cast<int>(std::ceil(total - elapsed));
}

}  // namespace

TestAdScreen& TestAdScreen::Open(bool rewarded, const std::string& networkName,
                                 const std::string& placement, double closableSeconds,
                                 double rewardSeconds) {
    engine::GameObject& overlay = StandInScreen::Overlay(ObjectName, kSortingOrder);
    StandInScreen::Cover(overlay, kBackground);
    StandInScreen::Panel(overlay, "Card", kCentre, {0.0f, 120.0f}, {900.0f, 900.0f}, kCard);
    StandInScreen::Label(overlay, "Title", "TEST AD", 120, kCentre, {0.0f, 420.0f},
                         {900.0f, 160.0f});
    StandInScreen::Label(overlay, "Notice",
                         rewarded ? "This is a test rewarded video.\nNo real advertiser."
                                  : "This is a test interstitial.\nNo real advertiser.",
                         52, kCentre, {0.0f, 160.0f}, {860.0f, 300.0f});
    StandInScreen::Label(overlay, "Source", networkName + " | " + placement, 36, kCentre,
                         {0.0f, -60.0f}, {860.0f, 80.0f});
    auto& screen = overlay.AddComponent<TestAdScreen>();
    screen._rewarded = rewarded;
    // Real time since startup is the base for Elapsed, so both countdowns are measured from this
    // moment.
    screen._openedAt = engine::Runtime::Current().time().realtimeSinceStartup;
    screen._closableSeconds = closableSeconds;
    screen._rewardSeconds = rewardSeconds;
    screen._status = &StandInScreen::Label(overlay, "Status", "", 48, kCentre, {0.0f, -220.0f},
                                           {900.0f, 160.0f});
    screen._closeButton = &StandInScreen::TextButton(overlay, "Close", "Close", kBottom,
                                                     {0.0f, 200.0f}, {520.0f, 160.0f});
    screen._closeButton->onClick.Subscribe(&screen, &TestAdScreen::OnCloseTapped);
    // Run at once so that the status has text and the button its proper state before the first
    // frame.
    screen.Refresh();
    return screen;
}

double TestAdScreen::Elapsed() const {
    return runtime().time().realtimeSinceStartup - _openedAt;
}

bool TestAdScreen::CanClose() const {
    return Elapsed() >= _closableSeconds;
}

// Checks the time itself, since it is public and can be called without the button. An empty
// onClose is skipped, as calling it would throw.
void TestAdScreen::OnCloseTapped() {
    if (CanClose() && onClose) {
        onClose();
    }
}

void TestAdScreen::OnFrame() {
    Refresh();
}

void TestAdScreen::Refresh() {
    const double elapsed = Elapsed();
    const bool closable = elapsed >= _closableSeconds;
    _closeButton->gameObject().SetActive(closable);
    // The text follows MarkRewarded and not the screen's own clock. With closing at 5 s and the
    // reward at 30 s, 12.4 s in leaves 17.6 s, shown as 18 with the warning about closing.
    if (_rewarded && !_rewardEarned) {
        const int left = SecondsLeft(_rewardSeconds, elapsed);
        _status->text = closable ? fmt::format("Reward in {} s\nClosing now forfeits it", left)
                                 : fmt::format("Reward in {} s", left);
    } else if (_rewarded) {
        _status->text = "Reward earned";
    } else {
        _status->text = closable ? std::string("You may close this ad")
                                 : fmt::format("You may close this ad in {} s",
                                               SecondsLeft(_closableSeconds, elapsed));
    }
}

}  // namespace shoal::vendors
