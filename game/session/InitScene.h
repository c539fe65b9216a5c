#pragma once

namespace shoal::game {

// Reopens the region played last (the first region on a first launch). The start-up scene calls
// it once its own start-up work is done.
class InitScene {
  public:
    static void LoadScene();
};

}  // namespace shoal::game
