#pragma once

namespace shoal::engine {
class Runtime;
}  // namespace shoal::engine

namespace shoal::frontend {

// A tween runs on the screen's canvases (a panel slides, a button pulses, a reward flies): the
// UI moves, so an idle frame rate would show. Money rising over the boats animates all the time
// and is the lake idling.
bool UiAnimates(engine::Runtime& runtime);

}  // namespace shoal::frontend
