/*
 * Notes the game time on start and from then on writes the whole seconds passed since into the
 * text each frame, so _text must be set by then.
 */
#include "game/session/Timer.h"

#include <cstdio>

#include "engine/core/Math.h"
#include "engine/core/Time.h"
#include "engine/ui/Text.h"

namespace shoal::game {

std::string Timer::FormatElapsed(int seconds) {
    constexpr int secondsPerDay = 24 * 60 * 60;
    int days = seconds / secondsPerDay;
    int rest = seconds % secondsPerDay;
    char text[48];
    // 93784 s is one day and 7384 s, which prints as "1.02:03:04"; under a day the count is left
    // out.
    if (days > 0) {
        std::snprintf(text, sizeof text, "%d.%02d:%02d:%02d", days, rest / 3600, rest / 60 % 60,
                      rest % 60);
    } else {
        std::snprintf(text, sizeof text, "%02d:%02d:%02d", rest / 3600, rest / 60 % 60, rest % 60);
    }
    return text;
}

void Timer::OnStarted() {
    _startTime = engine::Time::GameTime();
}

void Timer::OnFrame() {
    _text->text = FormatElapsed(engine::math::TruncToInt32(engine::Time::GameTime() - _startTime));
}

void Timer::RemapReferences(const engine::CloneMap& map) {
    map.Remap(_text);
}

}  // namespace shoal::game
