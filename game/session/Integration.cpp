/*
 * Counts played seconds in the preferences and logs the total in minutes at the end of each
 * period. The start step launches PlayTime, which loads the count and then runs one PeriodStep
 * after another, choosing the period anew each time from the count so far. The reports share
 * DebugDictionary, which turns key and value pairs into one log entry.
 */
#include "game/session/Integration.h"

#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Runtime.h"
#include "game/session/InvariantText.h"
#include "platform/Platform.h"

namespace shoal::game {

void Integration::OrNextMap(int levelNumber) {
    DebugDictionary({{"level_number", std::to_string(levelNumber)}});
}

void Integration::OnLevelTime(int time) {
    DebugDictionary({{"time", std::to_string(time)}});
}

void Integration::DebugDictionary(const Report& dictionary) {
    std::string text = "Sending data: \n";
    for (const auto& [key, value] : dictionary) {
        text += key + " - " + value + ", \n";
    }
    engine::Log::Info(text);
}

void Integration::OnCreated() {
    runtime().DontDestroyOnLoad(gameObject());
}

void Integration::OnStarted() {
    StartRoutine(PlayTime());
}

// Every full minute for the first 10 minutes, then every 5 until 50, then every 10.
int Integration::PeriodMinutes(int seconds) {
    if (seconds < 600) {
        return 1;
    }
    return seconds < 3000 ? 5 : 10;
}

engine::Routine Integration::PlayTime() {
    _currentTimeSecond = platform::Platform::Prefs().GetInt(Currentleveltimeplay, 0);
    // Looked at only between periods, not at each second.
    while (enabled()) {
        co_await PeriodStep(PeriodMinutes(_currentTimeSecond));
    }
}

// The count survives launches, so a period begun in an earlier launch only waits for its rest.
engine::Routine Integration::PeriodStep(int period) {
    const std::string countKey = Currentleveltimeplay;
    float minutes = static_cast<float>(_currentTimeSecond) / 60.0f;
    // At 725 seconds with a period of 5 minutes, 12.08 minutes leave 2.08, about 125 seconds into
    // the period. Some 175 more are waited for, and the report at 900 seconds says 15.
    float minutesIntoPeriod = std::fmod(minutes, static_cast<float>(period));
    float circleTime = minutesIntoPeriod * 60.0f;
    engine::Log::Info(std::to_string(_currentTimeSecond) + " _cr " + InvariantText(minutes) +
                      " _cr/60 " + InvariantText(minutesIntoPeriod) + " _cr/60%time " +
                      InvariantText(circleTime) + " circtime " + std::to_string(period) + " time");
    while (circleTime < static_cast<float>(period * 60)) {
        co_await engine::WaitSeconds{1.0};
        circleTime += 1.0f;
        _currentTimeSecond += 1;
        // Stored each second rather than at the period's end, so a later launch can resume inside
        // the period.
        platform::Platform::Prefs().SetInt(countKey, _currentTimeSecond);
    }
    OnLevelTime(_currentTimeSecond / 60);
}

}  // namespace shoal::game
