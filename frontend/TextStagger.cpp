/*
 * Settles boxes one by one, testing each against the earlier ones that are shown, so a hidden box
 * blocks nobody.
 */
#include "frontend/TextStagger.h"

namespace shoal::frontend {

// The comparisons are strict: boxes that merely touch do not overlap, so one resting exactly on
// another is free.
bool TextStagger::Overlap(const SDL_FRect& a, const SDL_FRect& b) {
    return a.x < b.x + b.w && b.x < a.x + a.w && a.y < b.y + b.h && b.y < a.y + a.h;
}

void TextStagger::Stagger(std::vector<SDL_FRect>& boxes, std::vector<bool>& shown) {
    shown.assign(boxes.size(), false);
    for (std::size_t i = 0; i < boxes.size(); ++i) {
        SDL_FRect& box = boxes[i];
        for (int move = 0; move <= MovesAllowed; ++move) {
            const SDL_FRect* inTheWay = nullptr;
            for (std::size_t j = 0; j < i && inTheWay == nullptr; ++j) {
                if (shown[j] && Overlap(box, boxes[j])) {
                    inTheWay = &boxes[j];
                }
            }
            if (inTheWay == nullptr) {
                // A free place above the window's top edge still leaves the box hidden.
                shown[i] = box.y >= 0.0f;
                break;
            }
            box.y = inTheWay->y - box.h;
        }
    }
}

}  // namespace shoal::frontend
