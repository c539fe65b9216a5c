// A line of the outbox's hand-over file, as a damaged data folder may hold it: read, and when it
// reads as an event, written again to the same event.
#include <cstddef>
#include <cstdint>
#include <string>

#include "android/HandOverLine.h"
#include "fuzz/support/FuzzInput.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string line = shoal::fuzz::Text(data, size);
    if (const auto event = shoal::android::ParseHandOverLine(line)) {
        std::string again;
        shoal::android::AppendHandOverLine(again, *event);
        again.pop_back();
        if (shoal::android::ParseHandOverLine(again) != event) {
            __builtin_trap();
        }
    }
    return 0;
}
