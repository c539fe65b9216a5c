#pragma once

#include <functional>
#include <string>
#include <string_view>

namespace shoal::android {

// The native side's own log: one "[origin] message" line on standard error. It stays apart from
// the engine log on purpose, because the SDK turns engine errors into exception reports and
// these lines come from background threads.
void LogNative(std::string_view origin, std::string_view message);

// Where native lines go instead of standard error (an app's log file, for instance); an empty
// sink restores standard error. The sink is called from any thread and must be thread-safe.
using NativeLogSink = std::function<void(const std::string& line)>;
void SetNativeLogSink(NativeLogSink sink);

}  // namespace shoal::android
