#include "android/NativeLog.h"

#include <cstdio>
#include <mutex>
#include <string>

namespace shoal::android {

namespace {

std::mutex& SinkMutex() {
    static std::mutex mutex;
    return mutex;
}

// Guarded by SinkMutex.
NativeLogSink& Sink() {
    static NativeLogSink sink;
    return sink;
}

}  // namespace

void LogNative(std::string_view origin, std::string_view message) {
    std::string line;
    line.reserve(origin.size() + message.size() + 4);
    line.append("[").append(origin).append("] ").append(message);
    std::lock_guard lock(SinkMutex());
    if (Sink()) {
        Sink()(line);
        return;
    }
    line.append("\n");
    std::fputs(line.c_str(), stderr);
}

void SetNativeLogSink(NativeLogSink sink) {
    std::lock_guard lock(SinkMutex());
    Sink() = std::move(sink);
}

}  // namespace shoal::android
