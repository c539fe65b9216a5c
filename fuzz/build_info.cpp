// The packaged "CorvaneBuildInfo" resource that the build writes: the build id and revision.
#include <cstddef>
#include <cstdint>

#include "fuzz/support/SdkStart.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    shoal::fuzz::SdkStart().LaunchOfflineWithResource("CorvaneBuildInfo",
                                                      shoal::fuzz::Text(data, size));
    return 0;
}
