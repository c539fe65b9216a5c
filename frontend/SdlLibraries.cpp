/*
 * Starts SDL's subsystems, then the font library, then PNG support, and stops them in reverse
 * order.
 */
#include "frontend/SdlLibraries.h"

#include <SDL_image.h>
#include <SDL_ttf.h>

#include <stdexcept>

namespace shoal::frontend {

// A constructor that throws never reaches the destructor, so each failure must first stop what was
// already started.
SdlLibraries::SdlLibraries(Uint32 subsystems) : subsystems_(subsystems) {
    // The game's screen is scaled to the window: texts stay smooth when scaled.
    SDL_SetHint(SDL_HINT_RENDER_SCALE_QUALITY, "linear");
    if (SDL_InitSubSystem(subsystems_) != 0) {
        throw std::runtime_error(std::string("SDL could not start: ") + SDL_GetError());
    }
    if (TTF_Init() != 0) {
        SDL_QuitSubSystem(subsystems_);
        throw std::runtime_error(std::string("SDL_ttf could not start: ") + TTF_GetError());
    }
    // IMG_Init returns the formats that are ready, not an error code, hence the test of the PNG
    // bit.
    if ((IMG_Init(IMG_INIT_PNG) & IMG_INIT_PNG) == 0) {
        TTF_Quit();
        SDL_QuitSubSystem(subsystems_);
        throw std::runtime_error(std::string("SDL_image could not start PNG: ") + IMG_GetError());
    }
}

SdlLibraries::~SdlLibraries() {
    IMG_Quit();
    TTF_Quit();
    SDL_QuitSubSystem(subsystems_);
}

}  // namespace shoal::frontend
