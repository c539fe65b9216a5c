#pragma once

#include <algorithm>
#include <cmath>

namespace shoal::frontend {

// The game's screen as the window shows it. The scenes are laid out and tuned for a phone screen
// (the cameras even stand farther back on taller screens), so the game is told of a screen of the
// phone's height and the window's shape, and the picture is scaled to the window.
struct Viewport {
    // The height of the phone screen the scenes are made for.
    static constexpr int PhoneHeight = 1920;

    int screenWidth = 1;
    int screenHeight = 1;
    // Window pixels per screen pixel.
    float scale = 1.0f;

    static Viewport Fit(int outputWidth, int outputHeight, int screenHeight = PhoneHeight) {
        outputWidth = std::max(1, outputWidth);
        outputHeight = std::max(1, outputHeight);
        const float scale = static_cast<float>(outputHeight) / static_cast<float>(screenHeight);
        const int width = std::max(1, static_cast<int>(std::lround(outputWidth / scale)));
        return {width, screenHeight, scale};
    }
};

}  // namespace shoal::frontend
