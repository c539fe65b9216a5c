// The packaged "CorvaneSettings" resource: the publisher's identifiers for this game, read first
// at every launch.
#include <cstddef>
#include <cstdint>

#include "fuzz/support/SdkStart.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    shoal::fuzz::SdkStart().LaunchOfflineWithResource("CorvaneSettings",
                                                      shoal::fuzz::Text(data, size));
    return 0;
}
