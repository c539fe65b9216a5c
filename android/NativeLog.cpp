#include "android/NativeLog.h"

#include <cstdio>
#include <string>

namespace shoal::android {

void LogNative(std::string_view origin, std::string_view message) {
    std::string line;
    line.reserve(origin.size() + message.size() + 4);
    line.append("[").append(origin).append("] ").append(message).append("\n");
    std::fputs(line.c_str(), stderr);
}

}  // namespace shoal::android
