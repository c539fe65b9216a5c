#pragma once

#include <cstdint>

namespace shoal::web {

// Milliseconds since the page started loading (its time origin), the same on every thread of
// the page: the browser's answer to "how long has this process been running".
std::int64_t MillisecondsSincePageStarted();

}  // namespace shoal::web
