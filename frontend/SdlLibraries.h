#pragma once

#include <SDL.h>

#include <string>

namespace shoal::frontend {

// SDL with the font and image libraries, started for as long as the object lives. Throws
// std::runtime_error with SDL's reason when a part cannot start.
class SdlLibraries {
  public:
    // `subsystems`: SDL_INIT_VIDEO for a window, 0 for drawing on surfaces only.
    explicit SdlLibraries(Uint32 subsystems);
    SdlLibraries(const SdlLibraries&) = delete;
    SdlLibraries& operator=(const SdlLibraries&) = delete;
    ~SdlLibraries();

  private:
    Uint32 subsystems_;
};

}  // namespace shoal::frontend
