#pragma once

#include "engine/core/Runtime.h"

namespace shoal::content {

// The button that turns the sound off and on, on the region's canvas.
void BuildMuteButton(engine::Runtime& runtime, engine::GameObject& canvas);

}  // namespace shoal::content
