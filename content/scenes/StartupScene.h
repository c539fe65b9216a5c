#pragma once

#include "engine/core/Runtime.h"

namespace shoal::content {

class StartupRegionLoader;

// The start-up scene (build index 0): the wallet, the play-time reporter that stays for the
// whole session, and the loader that then opens the region played last. Returns the loader so
// that whoever adds start-up work to the scene (the SDK) can make the region wait for it.
StartupRegionLoader& BuildStartupScene(engine::Runtime& runtime);

}  // namespace shoal::content
