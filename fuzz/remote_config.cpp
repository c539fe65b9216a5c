// The configuration document as the backend answers it: checked, applied and cached by one
// launch, then read back from the cache by the next launch while the backend is unreachable.
#include <cstddef>
#include <cstdint>

#include "fuzz/support/SdkStart.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    shoal::fuzz::SdkStart start;
    start.AnswerConfiguration(shoal::fuzz::Text(data, size));
    start.Launch();
    start.AnswerNothing();
    start.Launch();
    return 0;
}
