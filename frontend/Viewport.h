#pragma once

#include <algorithm>
#include <cmath>

namespace shoal::frontend {

// The game's screen as the window shows it. The scenes are laid out and tuned for a phone screen
// held upright (the cameras even stand farther back on taller screens), so the game is told of a
// screen of the phone's height and the window's shape, and the picture is scaled to the window.
// A window wider than a phone's shape (a desktop window, a browser on a laptop) shows the widest
// phone screen in its middle with bars beside it: the game's canvas matches its layout to the
// screen's width, and a wider screen would scale the buttons into each other.
struct Viewport {
    // The height of the phone screen the scenes are made for.
    static constexpr int PhoneHeight = 1920;
    // The widest screen the scenes are made for, width over height (1080 x 1920).
    static constexpr float WidestShape = 1080.0f / 1920.0f;

    int screenWidth = 1;
    int screenHeight = 1;
    // Window pixels per screen pixel.
    float scale = 1.0f;
    // Where the picture lies in the window, in window pixels: its left edge and its width (the
    // window's height whole).
    int left = 0;
    int pictureWidth = 1;
    int outputWidth = 1;
    int outputHeight = 1;

    static Viewport Fit(int outputWidth, int outputHeight, int screenHeight = PhoneHeight) {
        outputWidth = std::max(1, outputWidth);
        outputHeight = std::max(1, outputHeight);
        const float scale = static_cast<float>(outputHeight) / static_cast<float>(screenHeight);
        const int widest = static_cast<int>(std::lround(screenHeight * WidestShape));
        const int width =
            std::clamp(static_cast<int>(std::lround(outputWidth / scale)), 1, std::max(1, widest));
        const int picture =
            std::clamp(static_cast<int>(std::lround(width * scale)), 1, outputWidth);
        return {width,   screenHeight, scale,       (outputWidth - picture) / 2,
                picture, outputWidth,  outputHeight};
    }
};

}  // namespace shoal::frontend
