/*
 * Reads and writes the ScreenState of whichever runtime is current at the time of the call, so
 * Screen itself holds no size.
 */
#include "engine/camera/Screen.h"

#include <algorithm>

namespace shoal::engine {

int Screen::Width() {
    return Runtime::Current().Facility<ScreenState>().width;
}

int Screen::Height() {
    return Runtime::Current().Facility<ScreenState>().height;
}

void Screen::SetResolution(int width, int height) {
    ScreenState& screen = Runtime::Current().Facility<ScreenState>();
    screen.width = std::max(1, width);
    screen.height = std::max(1, height);
}

}  // namespace shoal::engine
