#pragma once

#include <string_view>

namespace shoal::android {

// The native side's own log: one "[origin] message" line on standard error. It stays apart from
// the engine log on purpose, because the SDK turns engine errors into exception reports and
// these lines come from background threads.
void LogNative(std::string_view origin, std::string_view message);

}  // namespace shoal::android
