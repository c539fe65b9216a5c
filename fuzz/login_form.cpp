// The login form a person's browser on this machine posts to the development backend
// (page=...&token=...): a wrong token gets the form again, the right one a session and a way
// back to a page of this backend, never elsewhere.
#include <cstddef>
#include <cstdint>
#include <string>

#include "fuzz/support/LoopbackBackend.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    using shoal::fuzz::LoopbackBackend;
    auto& backend = LoopbackBackend::Shared();
    const std::string form = shoal::fuzz::Text(data, size);
    const auto answer = backend.Answered(
        "POST /login HTTP/1.1\r\nHost: 127.0.0.1\r\nContent-Type: "
        "application/x-www-form-urlencoded\r\nContent-Length: " +
        std::to_string(form.size()) + "\r\nConnection: close\r\n\r\n" + form);
    const int status = LoopbackBackend::Status(answer);
    LoopbackBackend::Require(status == 303 || status == 401 || status == 413,
                             "the login answered neither a session nor the form", answer);
    if (status == 303) {
        const auto at = answer.find("\r\nLocation: ");
        LoopbackBackend::Require(at != std::string::npos && answer.compare(at + 12, 1, "/") == 0 &&
                                     answer.compare(at + 12, 2, "//") != 0,
                                 "the login sent the browser off this backend", answer);
    }
    return 0;
}
