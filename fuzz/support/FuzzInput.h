#pragma once

#include <cstddef>
#include <cstdint>
#include <string>

#include "engine/core/Log.h"

namespace shoal::fuzz {

inline std::string Text(const std::uint8_t* data, std::size_t size) {
    return std::string(reinterpret_cast<const char*>(data), size);
}

// Every input makes the code under test log its complaints; printing them would cost more time
// than the input itself. Faults still show: the sanitizers and libFuzzer report them.
inline void QuietLogs() {
    static const bool quiet = [] {
        engine::Log::SetConsoleLevel(engine::LogType::Exception);
        return true;
    }();
    (void)quiet;
}

}  // namespace shoal::fuzz
