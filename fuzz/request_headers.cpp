// The Cookie and Origin headers of a request, as a browser (or anything else) sends them: the
// session id is found in any Cookie header without opening a page, and an Origin that is not
// an allowed one is never shared with.
#include <cstddef>
#include <cstdint>
#include <string>

#include "backend/BrowserSessions.h"
#include "backend/CrossOriginPolicy.h"
#include "fuzz/support/LoopbackBackend.h"

namespace {

// What fits in one header line: a request cannot carry CR, LF or NUL inside a value.
std::string HeaderValue(std::string text) {
    for (char& c : text) {
        if (c == '\r' || c == '\n' || c == '\0') {
            c = ' ';
        }
    }
    return text;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    using shoal::fuzz::LoopbackBackend;
    const std::string input = shoal::fuzz::Text(data, size);
    const auto split = input.find('\n');
    const std::string cookie = HeaderValue(input.substr(0, split));
    const std::string origin =
        split == std::string::npos ? std::string() : HeaderValue(input.substr(split + 1));

    // No session was opened, so no cookie opens one.
    const std::string id = shoal::backend::BrowserSessions::IdInCookies(cookie);
    LoopbackBackend::Require(id.size() <= cookie.size(), "an id longer than its header", id);
    (void)shoal::backend::IsOrigin(origin);

    auto& backend = LoopbackBackend::Shared();
    const auto page =
        backend.Answered("GET /events.html HTTP/1.1\r\nHost: 127.0.0.1\r\nCookie: " + cookie +
                         "\r\nConnection: close\r\n\r\n");
    const int pageStatus = LoopbackBackend::Status(page);
    LoopbackBackend::Require(pageStatus == 401 || pageStatus == 400 || pageStatus == 431,
                             "a page opened without a session", page);
    const auto preflight =
        backend.Answered("OPTIONS /events HTTP/1.1\r\nHost: 127.0.0.1\r\nOrigin: " + origin +
                         "\r\nAccess-Control-Request-Method: POST\r\nConnection: close\r\n\r\n");
    const int preflightStatus = LoopbackBackend::Status(preflight);
    // The shared backend allows no origin at all.
    LoopbackBackend::Require(
        preflightStatus == 403 || preflightStatus == 400 || preflightStatus == 431,
        "a preflight of an origin not allowed was answered", preflight);
    LoopbackBackend::Require(preflight.find("Access-Control-Allow-Origin") == std::string::npos,
                             "an origin not allowed was shared with", preflight);
    return 0;
}
