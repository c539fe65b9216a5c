// A whole request to the development backend as a client sends it: request line, headers (the
// bearer token among them), query and body, on any route.
#include <chrono>
#include <cstddef>
#include <cstdint>

#include "fuzz/support/LoopbackBackend.h"

constexpr std::chrono::milliseconds kIncompleteAfter{50};

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    using shoal::fuzz::LoopbackBackend;
    auto& backend = LoopbackBackend::Shared();
    // Most inputs are not a complete request; a complete one is answered at once.
    const auto answer = backend.Exchange(shoal::fuzz::Text(data, size), kIncompleteAfter);
    // Whatever the request, the server keeps answering and never with an internal error.
    LoopbackBackend::Require(LoopbackBackend::Status(answer) < 500, "an internal error", answer);
    const auto info = backend.Answered(LoopbackBackend::Request("GET", "/info"));
    LoopbackBackend::Require(LoopbackBackend::Status(info) == 200, "the server stopped answering",
                             info);
    return 0;
}
