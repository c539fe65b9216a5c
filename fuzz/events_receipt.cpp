// The answer to an events upload, which the sender reads to tell the backend's receipt from any
// other server's page: at most the sender's largest answer, 64 KiB.
#include <cstddef>
#include <cstdint>
#include <cstdlib>

#include "engine/net/BackendEvent.h"
#include "fuzz/support/FuzzInput.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    using namespace shoal::engine::net;
    const auto receipt = DecodeEventsReceipt(shoal::fuzz::Text(data, size));
    if (receipt) {
        // What it took for a receipt reads back as the same one.
        const auto again = DecodeEventsReceipt(EncodeEventsReceipt(*receipt));
        if (!again || again->received != receipt->received || again->stored != receipt->stored ||
            receipt->stored > receipt->received) {
            std::abort();
        }
    }
    return 0;
}
