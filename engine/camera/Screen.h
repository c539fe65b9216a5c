#pragma once

#include "engine/core/Runtime.h"

namespace shoal::engine {

// The size of the display in pixels. The front end (or a test) sets it; headless runs keep the
// portrait phone default of 1080 x 1920.
class ScreenState : public RuntimeFacility {
  public:
    explicit ScreenState(Runtime& /*runtime*/) {}
    int width = 1080;
    int height = 1920;
};

class Screen {
  public:
    static int Width();
    static int Height();
    // Sizes below 1 pixel are raised to 1.
    static void SetResolution(int width, int height);
};

}  // namespace shoal::engine
