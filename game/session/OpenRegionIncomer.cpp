#include "game/session/OpenRegionIncomer.h"

#include <algorithm>
#include <chrono>
#include <cstdint>
#include <limits>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Runtime.h"
#include "game/session/IncomeDisplay.h"
#include "game/session/Level.h"
#include "game/session/Money.h"
#include "game/session/TimeAway.h"
#include "platform/Platform.h"

namespace shoal::game {
namespace {

// A damaged store may hold a negative income, which the wallet refuses, or incomes whose sum
// leaves the 32-bit range; such a region pays nothing and the sum saturates.
int SumOfIncomes(const std::vector<std::string>& regions) {
    std::int64_t sum = 0;
    for (const std::string& region : regions) {
        const int income = Level::GetIncomeByName(region);
        if (income < 0) {
            engine::Log::Warning("region " + region + " has a negative saved income (" +
                                 std::to_string(income) + "); it pays nothing");
            continue;
        }
        sum += income;
    }
    return static_cast<int>(std::min<std::int64_t>(sum, std::numeric_limits<int>::max()));
}

}  // namespace

void OpenRegionIncomer::ChangeIncome() {
    // The region may announce its income before this component has started and made the label.
    if (_currentDisplay != nullptr) {
        _currentDisplay->DisplayIncome(
            static_cast<float>(Level::GetIncomeByName(_currentSceneName)));
    }
}

void OpenRegionIncomer::SaveLastTimeInGame() {
    SaveLastTimeInGame(platform::Platform::DeviceClock().Now());
}

void OpenRegionIncomer::SaveLastTimeInGame(std::chrono::system_clock::time_point at) {
    platform::Platform::Prefs().SetString(LastTimeInGame, FormatSortableStamp(at));
}

void OpenRegionIncomer::OnApplicationPause(bool /*paused*/) {
    SaveLastTimeInGame();
}

void OpenRegionIncomer::OnApplicationQuit() {
    SaveLastTimeInGame();
}

void OpenRegionIncomer::OnEnabled() {
    Level::OnCurrentIncomeChanged.Subscribe(this, &OpenRegionIncomer::ChangeIncome);
}

void OpenRegionIncomer::OnStarted() {
    StartRoutine(PayOtherRegions());
}

void OpenRegionIncomer::OnDisabled() {
    Level::OnCurrentIncomeChanged.Unsubscribe(this, &OpenRegionIncomer::ChangeIncome);
}

void OpenRegionIncomer::RemapReferences(const engine::CloneMap& map) {
    map.Remap(_currentRegion);
    map.Remap(_otherRegion);
}

// The other regions' incomes change only in their own scenes, so the sum is taken once.
engine::Routine OpenRegionIncomer::PayOtherRegions() {
    std::vector<std::string> others = Level::GetNameOpenLevel();
    const std::string current = Level::GetCurrentLevelName();
    others.erase(std::remove(others.begin(), others.end(), current), others.end());
    _otherRegionIncome = SumOfIncomes(others);
    _currentSceneName = current;
    for (const std::string& region : others) {
        CreateLabel(*_otherRegion)
            .DisplayIncome(static_cast<float>(Level::GetIncomeByName(region)));
    }
    _currentDisplay = &CreateLabel(*_currentRegion);
    ChangeIncome();
    while (enabled()) {
        Money::AddMoney(static_cast<float>(_otherRegionIncome));
        co_await engine::WaitSeconds{1.0};
    }
}

IncomeDisplay& OpenRegionIncomer::CreateLabel(const IncomeDisplay& label) {
    engine::GameObject& copy = runtime().Instantiate(label.gameObject(), &transform());
    return *copy.GetComponent<IncomeDisplay>();
}

}  // namespace shoal::game
