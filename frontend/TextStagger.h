#pragma once

#include <SDL.h>

#include <vector>

namespace shoal::frontend {

// Keeps texts rising over a busy lake from overlapping into a blur: in the order given, each box
// keeps its place when it is free, else moves up above the box in its way, a few times at most;
// one that still finds no free place is marked hidden. Boxes are in window pixels, y down.
class TextStagger {
  public:
    static constexpr int MovesAllowed = 4;

    // `shown[i]` tells whether boxes[i] is drawn; the boxes are moved in place.
    static void Stagger(std::vector<SDL_FRect>& boxes, std::vector<bool>& shown);
    static bool Overlap(const SDL_FRect& a, const SDL_FRect& b);
};

}  // namespace shoal::frontend
