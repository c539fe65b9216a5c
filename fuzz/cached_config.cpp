// The configuration cached in the data folder by an earlier launch, which a launch applies before
// the backend answers (here it never does).
#include <cstddef>
#include <cstdint>

#include "fuzz/support/SdkStart.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    shoal::fuzz::SdkStart start;
    shoal::sdk::testing::WriteText(start.sdk.CachePath(), shoal::fuzz::Text(data, size));
    start.AnswerNothing();
    start.Launch();
    return 0;
}
