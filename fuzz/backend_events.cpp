// The body of an events upload to the development backend, stored and then shown back by the
// event list and the events page.
#include <cstddef>
#include <cstdint>

#include "fuzz/support/LoopbackBackend.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    using shoal::fuzz::LoopbackBackend;
    auto& backend = LoopbackBackend::Shared();
    const auto upload = backend.Exchange(
        LoopbackBackend::Request("POST", "/events", shoal::fuzz::Text(data, size)));
    // A client's body may be refused, never answered with an internal error; the lists of what
    // was stored must always render.
    LoopbackBackend::Require(LoopbackBackend::Status(upload) < 500, "the upload failed", upload);
    const auto list = backend.Answered(LoopbackBackend::Request("GET", "/events?limit=5"));
    LoopbackBackend::Require(LoopbackBackend::Status(list) == 200, "the list failed", list);
    const auto page = backend.Answered(LoopbackBackend::Request("GET", "/events.html"));
    LoopbackBackend::Require(LoopbackBackend::Status(page) == 200, "the page failed", page);
    return 0;
}
