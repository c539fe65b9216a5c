#pragma once

#include "engine/core/Runtime.h"

namespace shoal::content {

class StartupRegionLoader;

struct StartupOptions {
    // The publisher SDK starts first and the last region opens once it reports itself
    // initialised, or once the SDK's configuration time-out has passed, whichever comes first. It
    // needs web requests and the Java bridge installed; headless tools that have neither (the
    // simulator, scene tests) leave it out.
    bool withSdk = false;
};

// The start-up scene (build index 0): the SDK when asked for, the wallet, the play-time reporter
// that stays for the whole session, and the loader that then opens the region played last.
// Returns the loader so that further start-up work can make the region wait for it.
StartupRegionLoader& BuildStartupScene(engine::Runtime& runtime,
                                       const StartupOptions& options = {});

}  // namespace shoal::content
