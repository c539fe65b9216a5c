// The backend client's device profile in the data folder (device id, attribution, level), read
// at launch and written back.
#include <cstddef>
#include <cstdint>

#include "fuzz/support/SdkStart.h"
#include "sdk/backend/Vellora.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    shoal::fuzz::SdkStart start;
    shoal::sdk::testing::WriteText(
        start.sdk.dataFolder.string() + shoal::sdk::Vellora::SaveFileName,
        shoal::fuzz::Text(data, size));
    start.AnswerNothing();
    start.Launch();
    return 0;
}
