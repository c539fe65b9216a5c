#include "web/platform/PageClock.h"

#include <emscripten.h>

namespace shoal::web {

std::int64_t MillisecondsSincePageStarted() {
    // performance.now() on the page's main thread; the module's worker threads correct their
    // own clock to it.
    return static_cast<std::int64_t>(emscripten_get_now());
}

}  // namespace shoal::web
