// The game_config member of an otherwise sound configuration document, which the SDK's services
// read their settings from; fetched, cached, and applied again from the cache by the next launch.
#include <cstddef>
#include <cstdint>

#include "fuzz/support/SdkStart.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    shoal::fuzz::SdkStart start;
    start.AnswerConfiguration(R"({"version": "fuzz", "game_config": )" +
                              shoal::fuzz::Text(data, size) + "}");
    start.Launch();
    start.AnswerNothing();
    start.Launch();
    return 0;
}
